-- Entity database QURM<ano>.FDB (character set WIN1252)
-- What the commitments file reads besides the commitments themselves: the
-- bidding processes and their modalities, the contracts and agreements a
-- commitment rests on, and the withholdings made on the payments of
-- commitments with the payment sub-orders that carry them.

-- ---------------------------------------------------------------------------
-- Bidding
-- ---------------------------------------------------------------------------

-- MODLIC: the bidding modalities. DESCMODLEI is the modality's name as the
-- law gives it ('CONVITE', 'TOMADA DE PREÇOS', 'CONCORRÊNCIA', 'DISPENSA',
-- 'INEXIGIBILIDADE', 'PREGÃO PRESENCIAL', 'PREGÃO ELETRÔNICO', ...);
-- CODMOD_TCE the court's code of the modality, when the entity has set it
-- (NULL: the export derives it from the name).
CREATE TABLE MODLIC (
    CODMOD            INTEGER NOT NULL,      -- modality code
    DESCMODLEI        VARCHAR(60),           -- modality name, upper case
    CODMOD_TCE        INTEGER,               -- court code of the modality
    CONSTRAINT PK_MODLIC PRIMARY KEY (CODMOD)
);

-- CADLIC: the bidding processes. PROCLIC is the process number as the
-- entity writes it, 'NNN/AA' or a bare number. CARONA 'S' with REGISTROPRECO
-- 'S' marks an adhesion to the price-registration record of another body,
-- named in NOME_ORGAO_CARONA_RP (the body is also a supplier of DESFOR, by
-- its name).
CREATE TABLE CADLIC (
    NUMLIC            INTEGER NOT NULL,      -- process key
    PROCLIC           VARCHAR(20),           -- process number, see above
    CODMOD            INTEGER,               -- modality (MODLIC.CODMOD)
    OBJETO            VARCHAR(250),          -- object of the bidding
    DATALIC           DATE,                  -- date of the session
    CARONA            VARCHAR(1),            -- 'S' adhesion to another body's record
    REGISTROPRECO     VARCHAR(1),            -- 'S' price-registration record
    NOME_ORGAO_CARONA_RP VARCHAR(100),       -- body whose record was adhered to
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- CADLICITACAO: the biddings as the commitments point at them
-- (DESPES.NUMLIC = NLICITACAO); several may share one process.
CREATE TABLE CADLICITACAO (
    NLICITACAO        INTEGER NOT NULL,      -- bidding key (DESPES.NUMLIC)
    NUMLIC            INTEGER,               -- process (CADLIC.NUMLIC)
    CODIF             INTEGER,               -- winning supplier (DESFOR.CODIF)
    VALOR             NUMERIC(15,2),         -- value awarded
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NLICITACAO)
);

CREATE INDEX IX_CADLICITACAO_NUMLIC ON CADLICITACAO (NUMLIC);

-- ---------------------------------------------------------------------------
-- Contracts and agreements
-- ---------------------------------------------------------------------------

-- CONTRATOS: the contracts. CODIGO is the key the commitments carry
-- (DESPES.CONTRATO), usually 'NNN/AAAA'; CONTRATO_XML the number to send to
-- the court when it differs, CONTRATONUM the bare number. TIPOCO is the
-- court's contract kind (1 contract, 2 addendum, ...).
CREATE TABLE CONTRATOS (
    CODIGO            VARCHAR(20) NOT NULL,  -- contract key, see above
    CONTRATO_XML      VARCHAR(20),           -- number for the court's file
    CONTRATONUM       VARCHAR(20),           -- bare number
    ANO               INTEGER,               -- year of the contract
    TIPOCO            VARCHAR(2),            -- court's contract kind
    CODIF             INTEGER,               -- contractor (DESFOR.CODIF)
    OBJETO            VARCHAR(250),
    DTINI             DATE,                  -- start of the term
    DTFIM             DATE,                  -- end of the term
    VALOR             NUMERIC(15,2),
    CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- CADCONV: the agreements (convênios) the entity signed. CONVENIO is the key
-- the commitments carry (DESPES.CONVENIO); TIPO the entity's kind of
-- agreement, 1 to 15 (11 to 15 the court's newer kinds).
CREATE TABLE CADCONV (
    CONVENIO          VARCHAR(20) NOT NULL,  -- agreement key
    NUMCONV           VARCHAR(20),           -- agreement number
    ANO               INTEGER,               -- year of the agreement
    TIPO              VARCHAR(2),            -- kind of agreement, see above
    OBJETO            VARCHAR(250),
    CONCEDENTE        VARCHAR(100),          -- the granting body
    VALOR             NUMERIC(15,2),
    CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- ---------------------------------------------------------------------------
-- Withholdings on payments
-- ---------------------------------------------------------------------------

-- SUBORD: the payment sub-orders: which payment movement of a commitment
-- (DESSUB row of TIPO 'P') a payment order pays.
CREATE TABLE SUBORD (
    PKEMP             INTEGER NOT NULL,      -- commitment (DESSUB.PKEMP)
    NUMSUB            INTEGER NOT NULL,      -- payment movement (DESSUB.NUMSUB)
    ORDPG             INTEGER NOT NULL,      -- payment order (ORDPAG.ORDPG)
    VALOR             NUMERIC(15,2),         -- value of the payment in the order
    CONSTRAINT PK_SUBORD PRIMARY KEY (PKEMP, NUMSUB, ORDPG)
);

CREATE INDEX IX_SUBORD_ORDPG ON SUBORD (ORDPG);

-- RECEIT: the revenue entries of the treasury. An entry with PKEMP and
-- NUMSUB set is an amount withheld from that payment of a commitment and
-- entered as revenue on the revenue ficha FICHA (an extra-budget ficha whose
-- revenue name says what is withheld: ISS, IRRF, INSS, ...).
CREATE TABLE RECEIT (
    ID                INTEGER NOT NULL,      -- entry key
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    FICHA             INTEGER NOT NULL,      -- revenue ficha (RECDIS.FICHA)
    DTLAN             DATE NOT NULL,         -- entry date
    VAREC             NUMERIC(15,2) NOT NULL,-- value received (withheld)
    PKEMP             INTEGER,               -- withholdings: commitment paid
    NUMSUB            INTEGER,               -- withholdings: payment movement
    HISTO             VARCHAR(250),          -- history
    CONSTRAINT PK_RECEIT PRIMARY KEY (ID)
);

CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);

CREATE INDEX IX_RECEIT_PKEMP ON RECEIT (PKEMP, NUMSUB);
