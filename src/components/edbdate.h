// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Data-aware date edit: the masked date edit bound to a date field of a
// dataset. It shows the field's value, puts the dataset into edit state when
// the user types, and writes the completed date back into the field when it
// is left or when the dataset posts. Its calendar returns at once instead of
// waiting in a modal loop (it is still modal to the edit's window).
#pragma once

#include "edateed.h"

#include <QPointer>

#include <memory>

#include "clientdataset.h"

class TEvDBDateEdit : public TEvDateEdit {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* pai = nullptr);
    ~TEvDBDateEdit() override;

    /// The bound dataset (the data source); nullptr unbinds.
    ClientDataSet* DataSet() const { return m_ds; }
    void setDataSet(ClientDataSet* ds);
    QString DataField() const { return m_campo; }
    void setDataField(const QString& nome);
    /// The data source's AutoEdit: typing may put a browsing dataset into edit state.
    bool AutoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool v) { m_autoEdit = v; }
    /// The link's read-only flag (the edit itself is read-only whenever the
    /// dataset is not editing).
    bool ReadOnly() const { return m_somenteLeitura; }
    void setReadOnly(bool v);

    void setCentury(bool v);
    void setBaseChar(QChar c);

    /// DateValue is the empty date.
    bool DateEmpty() const;
    /// The date of the text; datas::DataVazia when it holds no valid date.
    double DateValue() const;
    /// A field named DataField exists in an open dataset.
    bool temCampo() const;
    /// The field's value (null when unbound or without a current row).
    QVariant valorCampo() const;

    /// Opens the calendar beside the edit and returns at once; the chosen day
    /// goes to the text, and to the field at the next exit or post.
    void ShowCalendar();

    // The link's operations.
    /// Asks the dataset to enter edit state (when allowed); answers whether it is editing.
    bool Edit();
    bool Editing() const;
    bool CanModify() const;
    bool Modified() const { return m_modificado; }
    /// Throws the typed text away and shows the field's value again.
    void Reset();
    /// Writes the text into the field when it was changed.
    void UpdateRecord();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    /// The hook chained before the dataset's own antesDePostar; it outlives
    /// the link and is switched off when the edit lets the dataset go.
    struct Elo {
        QPointer<TEvDBDateEdit> edit;
    };

    QPointer<ClientDataSet> m_ds;
    std::shared_ptr<Elo> m_elo;
    QString m_campo;
    bool m_autoEdit = true;
    bool m_somenteLeitura = false;
    bool m_modificado = false;
    bool m_carregando = false;
    bool m_focado = false;
    bool m_selecionaNoClique = false;
    QList<QMetaObject::Connection> m_conexoes;

    QString normaliza() const;
    void DataChange();
    void EditingChange();
    void UpdateData();
    void SetFocused(bool v);
    bool retomaFoco() const override { return m_focado; }
};
