-- Entity database QURM<ano>.FDB (character set WIN1252)
-- Payment orders of the treasury, the allocation of each paid order to the
-- commitments it pays, and the log of the Diário/Razão module's routine
-- entries.

-- ORDPAG: the payment orders. ORDPG is the key, ORDPGSEQ the number the
-- entity gives the order (shown to the user). COMP 'S' marks an order that
-- has been paid, on DTPAG.
CREATE TABLE ORDPAG (
    ORDPG             INTEGER NOT NULL,      -- order key
    ORDPGSEQ          INTEGER,               -- order number of the entity
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    COMP              VARCHAR(1),            -- 'S' paid, 'N' (or NULL) pending
    DTPAG             DATE,                  -- payment date
    VALOR             NUMERIC(15,2),         -- value of the order
    CONTA             VARCHAR(20),           -- bank account it leaves (DESCON.CONTA)
    CHEQN             VARCHAR(10),           -- cheque number
    HISTO             VARCHAR(250),          -- history
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE INDEX IX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

-- RATEIO_PAGAMENTO: the allocation of a paid order ("rateio dos cheques p/
-- empenhos"): one row per commitment and item the order pays. ID is numbered
-- when the row is allocated to its commitment; a row the order made and that
-- was never allocated keeps ID NULL. ITEM '99999' marks the row of amounts
-- withheld from the payment, which are not paid to the commitment's creditor.
-- DTLAN is the date of the payment allocated.
CREATE TABLE RATEIO_PAGAMENTO (
    ID                INTEGER,               -- allocation number, NULL while not allocated
    ORDPG             INTEGER NOT NULL,      -- payment order (ORDPAG.ORDPG)
    PKEMP             INTEGER,               -- commitment (DESPES.PKEMP)
    NEMPG             INTEGER,               -- commitment number (DESPES.NEMPG)
    ITEM              VARCHAR(5),            -- item of the commitment, '99999' withholdings
    VALOR             NUMERIC(15,2),         -- value allocated
    DTLAN             DATE                   -- payment date
);

CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);

-- PCASP_LOG: one row per run of the Diário/Razão module's routine entries
-- of a month: REF is the month (1 to 12), SEQ numbers the runs of that month,
-- VRS_EXE and VRS_EVENTO are the versions of the module and of its event
-- table at that run. The export's files name the versions of the last run.
CREATE TABLE PCASP_LOG (
    REF               INTEGER NOT NULL,      -- month, 1 to 12
    SEQ               INTEGER NOT NULL,      -- run of the month, 1, 2, ...
    VRS_EXE           VARCHAR(20),           -- version of the Diário/Razão module
    VRS_EVENTO        VARCHAR(20),           -- version of the event table
    DATA              TIMESTAMP,             -- when the run ended
    USUARIO           VARCHAR(30),           -- who ran it
    CONSTRAINT PK_PCASP_LOG PRIMARY KEY (REF, SEQ)
);
