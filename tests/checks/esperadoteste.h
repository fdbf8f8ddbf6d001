// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What a row of a code-check table expects: the code valid, the code
// refused, or a conversion error; and the comparison of a check's answer
// with it.
#pragma once

#include "excecoes.h"

#include <QtTest>

enum class Esperado { Valido, Invalido, Erro };
Q_DECLARE_METATYPE(Esperado)

/// Calls checagem and compares its answer with the current row's "esperado"
/// column; for Erro, the call must raise ErroConversao.
template <typename Checagem>
void confere(Checagem checagem)
{
    QFETCH(Esperado, esperado);
    if (esperado == Esperado::Erro) {
        QVERIFY_THROWS_EXCEPTION(ErroConversao, checagem());
        return;
    }
    QCOMPARE(checagem(), esperado == Esperado::Valido);
}
