-- Entity database QURM<ano>.FDB (character set WIN1252)
-- Views, procedures, sequences and triggers over the commitments and the bank
-- accounts (040_empenhos.sql).

-- ---------------------------------------------------------------------------
-- Liquidations
-- ---------------------------------------------------------------------------

-- VIEWLIQ: one row per liquidation of a commitment (DESSUB rows of TIPO
-- 'L'). NUMSUB is the liquidation number the journal carries in
-- CONDIA_TCE.NUMLIQ; a reversal has a negative VADEM and NUMSUBA names the
-- liquidation it undoes.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DOC, DATAE, VADEM) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DOC, S.DATAE, S.VADEM
FROM DESSUB S
WHERE S.TIPO = 'L';

-- VIEWLIQ_DOCFISCAL: the receipts of the liquidations, those whose document
-- is not an invoice of NOTA but carries its own number.
CREATE VIEW VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, NUMDOC, SERIE) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMDOC, S.SERIE
FROM DESSUB S
WHERE S.TIPO = 'L'
  AND S.NUMDOC IS NOT NULL;

-- ---------------------------------------------------------------------------
-- Payables at a date
-- ---------------------------------------------------------------------------

-- CALCULA_APAGAR: the commitments still payable at the end of DATA, one row
-- each, with what remains of them:
--   PROCESSADO   liquidated and not paid (liquidations - payments),
--   NPROCESSADO  not liquidated (value - annulments - liquidations),
--   APAGAR       the two together.
-- Only the commitments issued up to DATA and the movements dated up to DATA
-- count; a commitment with nothing left is not listed. VADEM is the
-- commitment's value as issued. Called with a date literal, e.g.
-- SELECT * FROM CALCULA_APAGAR('01.01.2020').
SET TERM ^ ;

CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
    PKEMP        INTEGER,
    NEMPG        INTEGER,
    FICHA        INTEGER,
    CODIF        INTEGER,
    VADEM        NUMERIC(15,2),
    APAGAR       NUMERIC(15,2),
    PROCESSADO   NUMERIC(15,2),
    NPROCESSADO  NUMERIC(15,2))
AS
DECLARE VARIABLE ANULADO NUMERIC(15,2);
DECLARE VARIABLE LIQUIDADO NUMERIC(15,2);
DECLARE VARIABLE PAGO NUMERIC(15,2);
BEGIN
    FOR SELECT D.PKEMP, D.NEMPG, D.FICHA, D.CODIF, D.VADEM
        FROM DESPES D
        WHERE D.DATAE <= :DATA
        ORDER BY D.PKEMP
        INTO :PKEMP, :NEMPG, :FICHA, :CODIF, :VADEM
    DO
    BEGIN
        SELECT COALESCE(SUM(IIF(S.TIPO = 'A', S.VADEM, 0)), 0),
               COALESCE(SUM(IIF(S.TIPO = 'L', S.VADEM, 0)), 0),
               COALESCE(SUM(IIF(S.TIPO = 'P', S.VADEM, 0)), 0)
        FROM DESSUB S
        WHERE S.PKEMP = :PKEMP
          AND S.DATAE <= :DATA
        INTO :ANULADO, :LIQUIDADO, :PAGO;

        PROCESSADO = LIQUIDADO - PAGO;
        NPROCESSADO = COALESCE(VADEM, 0) + ANULADO - LIQUIDADO;
        APAGAR = PROCESSADO + NPROCESSADO;
        IF (PROCESSADO <> 0 OR NPROCESSADO <> 0) THEN
            SUSPEND;
    END
END^

SET TERM ; ^

-- ---------------------------------------------------------------------------
-- Bank reconciliation at a date
-- ---------------------------------------------------------------------------

-- CONCILIA: the reconciliation of every account at DATA:
--   group 0, one row per account, the last statement balance dated up to
--     DATA (NOME, DTLAN and SALDO of that CONCILIACAO row, the balance also
--     in CREDI);
--   groups 1 to 4, the items recorded up to DATA and not settled by then
--     (DTBAIXA NULL or after DATA).
-- Rows come by account, group and date.
SET TERM ^ ;

CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
    CONTA   VARCHAR(20),
    GRUPO   INTEGER,
    NOME    VARCHAR(120),
    DTLAN   DATE,
    CHEQN   VARCHAR(10),
    CREDI   NUMERIC(15,2),
    DEBIT   NUMERIC(15,2),
    SALDO   NUMERIC(15,2))
AS
DECLARE VARIABLE CONTA_ATUAL VARCHAR(20);
BEGIN
    FOR SELECT C.CONTA
        FROM DESCON C
        ORDER BY C.CONTA
        INTO :CONTA_ATUAL
    DO
    BEGIN
        -- the statement balance
        CONTA = NULL;
        FOR SELECT FIRST 1 I.CONTA, I.GRUPO, I.NOME, I.DTLAN, I.CHEQN,
                   COALESCE(I.CREDI, I.SALDO), I.DEBIT, I.SALDO
            FROM CONCILIACAO I
            WHERE I.CONTA = :CONTA_ATUAL
              AND I.GRUPO = 0
              AND I.DTLAN <= :DATA
            ORDER BY I.DTLAN DESC, I.ID DESC
            INTO :CONTA, :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT, :SALDO
        DO
            SUSPEND;

        -- the items pending at DATA
        FOR SELECT I.CONTA, I.GRUPO, I.NOME, I.DTLAN, I.CHEQN, I.CREDI, I.DEBIT, I.SALDO
            FROM CONCILIACAO I
            WHERE I.CONTA = :CONTA_ATUAL
              AND I.GRUPO BETWEEN 1 AND 4
              AND (I.DTLAN IS NULL OR I.DTLAN <= :DATA)
              AND (I.DTBAIXA IS NULL OR I.DTBAIXA > :DATA)
            ORDER BY I.GRUPO, I.DTLAN, I.ID
            INTO :CONTA, :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT, :SALDO
        DO
            SUSPEND;
    END
END^

SET TERM ; ^

-- ---------------------------------------------------------------------------
-- Numbering
-- ---------------------------------------------------------------------------

-- Row numbers of TELMIR_CONCILIA: a row stored with ID NULL or 0 takes the
-- next value. The export brings the sequence up to the table's highest ID
-- before it stores a reference.
CREATE SEQUENCE GEN_TELMIR_CONCILIA_ID;

SET TERM ^ ;

CREATE TRIGGER TELMIR_CONCILIA_BI FOR TELMIR_CONCILIA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
        NEW.ID = NEXT VALUE FOR GEN_TELMIR_CONCILIA_ID;
END^

SET TERM ; ^
