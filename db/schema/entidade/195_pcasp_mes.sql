-- Tables the chart-of-accounts service reads to tell whether an entity had
-- movement in a month, and the COVID-19 markers of the code tables that the
-- fund-source group filters test.

-- ORDCAI: the treasury's journal of bank-account postings. CONTA is the
-- account (DESCON.CONTA), CONTAD its detail (DESCON_DETALHE.CONTAD).
CREATE TABLE ORDCAI (
    REG               INTEGER NOT NULL,      -- posting number
    CONTA             VARCHAR(20) NOT NULL,  -- account key (DESCON.CONTA)
    CONTAD            VARCHAR(20),           -- account detail (DESCON_DETALHE.CONTAD)
    DTLAN             DATE NOT NULL,         -- posting date
    DEBIT             NUMERIC(15,2),         -- debit value
    CREDI             NUMERIC(15,2),         -- credit value
    HISTO             VARCHAR(250),          -- description
    CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);

CREATE INDEX IX_ORDCAI_DTLAN ON ORDCAI (DTLAN);

-- DESCON_DETALHE: the details of a bank account (the sources kept apart in
-- it).
CREATE TABLE DESCON_DETALHE (
    CONTA             VARCHAR(20) NOT NULL,  -- account key (DESCON.CONTA)
    CONTAD            VARCHAR(20) NOT NULL,  -- detail code
    DESCRICAO         VARCHAR(250),
    CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, CONTAD)
);

-- DESALD: the expense-budget changes (supplements and reductions) of a ficha.
CREATE TABLE DESALD (
    NLANC             INTEGER NOT NULL,      -- change number
    FICHA             INTEGER NOT NULL,      -- expense ficha (DESDIS.FICHA)
    DTLAN             DATE NOT NULL,         -- date of the change
    VALOR             NUMERIC(15,2),         -- value of the change
    HISTO             VARCHAR(250),
    CONSTRAINT PK_DESALD PRIMARY KEY (NLANC)
);

-- RECALP: the revenue-forecast changes of a ficha.
CREATE TABLE RECALP (
    NLANC             INTEGER NOT NULL,      -- change number
    FICHA             INTEGER NOT NULL,      -- revenue ficha (RECDIS.FICHA)
    DTLAN             DATE NOT NULL,         -- date of the change
    VALOR             NUMERIC(15,2),         -- value of the change
    HISTO             VARCHAR(250),
    CONSTRAINT PK_RECALP PRIMARY KEY (NLANC)
);

-- EVCODIGO: the carried-over application codes (group and detail) of the
-- payables of earlier years.
CREATE TABLE EVCODIGO (
    EVGRUPO           VARCHAR(4) NOT NULL,   -- group
    EVCODIGO          VARCHAR(4) NOT NULL,   -- detail within its group
    DESCRICAO         VARCHAR(250),
    FILTROPADRAO      VARCHAR(20),           -- 'COVID19' marks COVID-19 money
    CONSTRAINT PK_EVCODIGO PRIMARY KEY (EVGRUPO, EVCODIGO)
);

-- 'COVID19' marks the sources and application codes of COVID-19 money.
ALTER TABLE FONRO ADD FILTROPADRAO VARCHAR(20);
ALTER TABLE VINCODIGO ADD FILTROPADRAO VARCHAR(20);
