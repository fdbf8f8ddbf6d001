-- Entity database QURM<ano>.FDB (character set WIN1252)
-- The expense side of the accounts module: suppliers, commitments with their
-- liquidations, payments and annulments, the invoices of the liquidations,
-- the entity's bank accounts with their reconciliation items, and the two
-- snapshot tables the export keeps for the court's monthly files.

-- ---------------------------------------------------------------------------
-- Suppliers
-- ---------------------------------------------------------------------------

-- DESFOR: creditors of the commitments (companies, people, other bodies).
-- INSMF is the creditor's document as the screen writes it: a CPF with its
-- mask ('999.999.999-99', 14 characters) or a CNPJ with its mask
-- ('99.999.999/9999-99', 18 characters); MIRTEK_NUMERO is the same document
-- as bare digits (it matches CONDIA_TCE.FORN_IDENT). CODTIP is the kind of
-- document: '01' CPF, '02' CNPJ, others for foreign or undocumented
-- creditors. CEPCI and UF are the creditor's city and state; a null takes the
-- city and state of CADCLI.
CREATE TABLE DESFOR (
    CODIF             INTEGER NOT NULL,      -- supplier code
    NOME              VARCHAR(100),          -- name or company name
    FANTASIA          VARCHAR(100),          -- trade name
    INSMF             VARCHAR(18),           -- CPF or CNPJ with its mask, see above
    MIRTEK_NUMERO     VARCHAR(14),           -- the same document, digits only
    CODTIP            VARCHAR(2),            -- kind of document, see above
    INSES             VARCHAR(20),           -- state registration
    ENDER             VARCHAR(120),          -- street address
    NUMERO            VARCHAR(10),           -- address number
    BAIRRO            VARCHAR(80),           -- district
    CEP               VARCHAR(9),            -- postal code, '99999-999'
    CEPCI             VARCHAR(60),           -- city
    UF                VARCHAR(2),            -- state
    TELEF             VARCHAR(20),           -- telephone
    EMAIL             VARCHAR(80),
    BANCO             VARCHAR(5),            -- creditor's bank, for transfers
    AGENCIA           VARCHAR(10),           -- creditor's branch
    CONTA             VARCHAR(20),           -- creditor's account
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);

CREATE INDEX IX_DESFOR_MIRTEK_NUMERO ON DESFOR (MIRTEK_NUMERO);

-- ---------------------------------------------------------------------------
-- Commitments
-- ---------------------------------------------------------------------------

-- DESPES: the commitments (empenhos), those of the year and those of earlier
-- years still payable (carried over on the extra-budget fichas whose BALCO
-- starts with 3211). PKEMP is the key every other table joins on; NEMPG is
-- the number the entity gives the commitment, TPEM its type ('OR' ordinary,
-- 'ES' estimated, 'GL' global, 'EX' extra-budget); TPEM_RESTO keeps the type
-- a carried-over commitment had in its year.
-- VADEM is the committed value; VALIQ, VAPAG and ANULA the totals liquidated,
-- paid and annulled so far, kept by QURM as the DESSUB rows are stored (the
-- payables at a date come from DESSUB, see CALCULA_APAGAR).
-- CATEGORIA, GRUPO, MODALIDADE, ELEMENTO and DESDOBRO are the parts of the
-- expense nature, CATEC the same nature dotted ('3.3.90.30.16').
-- The *_ANT columns keep a carried-over commitment's classification in its
-- year of origin: CODLO_ANT the budget unit, CFPRO_ANT 'FF.SSS.PPPP.AAAA'
-- (função, subfunção, programa, ação), CATEC_ANT 'C.G.MM.EE.DD'.
-- BALCO_DEBITO is the account debited at the liquidation; a carried-over
-- commitment not processed whose liquidation debited a class-2 account is
-- "in liquidation".
-- PKEMPE links a commitment to the previous year's commitment it continues.
CREATE TABLE DESPES (
    PKEMP             INTEGER NOT NULL,      -- commitment key
    PKEMPE            INTEGER,               -- previous year's commitment continued by this one
    EMPRESA           INTEGER,               -- accounting entity (the ficha's, TABEMPRESA.EMPRESA)
    FICHA             INTEGER NOT NULL,      -- expense ficha (DESDIS.FICHA)
    CODIF             INTEGER NOT NULL,      -- creditor (DESFOR.CODIF)
    NEMPG             INTEGER NOT NULL,      -- commitment number
    TPEM              VARCHAR(2),            -- commitment type, see above
    TPEM_RESTO        VARCHAR(2),            -- type in the year of origin (carried over)
    DATAE             DATE NOT NULL,         -- commitment date
    VADEM             NUMERIC(15,2) NOT NULL,-- committed value
    VALIQ             NUMERIC(15,2),         -- liquidated so far
    VAPAG             NUMERIC(15,2),         -- paid so far
    ANULA             NUMERIC(15,2),         -- annulled so far
    PRODU             VARCHAR(2000),         -- history of the commitment
    CATEGORIA         VARCHAR(1),            -- expense nature: category
    GRUPO             VARCHAR(1),            -- expense nature: group
    MODALIDADE        VARCHAR(2),            -- expense nature: modality
    ELEMENTO          VARCHAR(2),            -- expense nature: element
    DESDOBRO          VARCHAR(2),            -- expense nature: sub-element
    CATEC             VARCHAR(20),           -- expense nature, dotted
    FONRO             BIGINT,                -- source of funds detail, when the ficha has none
    CODLO_ANT         VARCHAR(8),            -- budget unit in the year of origin
    CFPRO_ANT         VARCHAR(20),           -- functional classification in the year of origin
    CATEC_ANT         VARCHAR(20),           -- expense nature in the year of origin
    BALCO_DEBITO      VARCHAR(21),           -- account debited at the liquidation
    LICIT             VARCHAR(30),           -- bidding modality as text
    NUMLIC            INTEGER,               -- bidding (CADLICITACAO.NLICITACAO)
    PROCLIC           VARCHAR(20),           -- bidding process number
    CONTRATO          VARCHAR(20),           -- contract (CONTRATOS.CODIGO)
    CONVENIO          VARCHAR(20),           -- agreement (CADCONV.CONVENIO)
    REFFOLHA          VARCHAR(7),            -- payroll reference month, 'MM/AAAA'
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);

CREATE INDEX IX_DESPES_CODIF ON DESPES (CODIF);

CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);

-- DESSUB: the movements of a commitment after its issue, numbered by NUMSUB
-- within the commitment (1, 2, ...). TIPO says what the row is:
--   'L' a liquidation: the value recognised as due, with the fiscal document
--       that supports it (DOC 'NOTA FISCAL', 'RECIBO' or another text; the
--       invoice itself in NOTA, a receipt's number and series in NUMDOC and
--       SERIE);
--   'P' a payment of a liquidation (NUMLIQ is the NUMSUB of the liquidation
--       paid; CONTA the bank account it left);
--   'A' an annulment of part or all of the commitment's value.
-- VADEM is signed: a liquidation or payment that undoes an earlier one is
-- stored negative with NUMSUBA naming the row it undoes; an annulment is
-- always negative (it lowers the committed value).
CREATE TABLE DESSUB (
    PKEMP             INTEGER NOT NULL,      -- commitment (DESPES.PKEMP)
    NUMSUB            INTEGER NOT NULL,      -- movement number within the commitment
    TIPO              VARCHAR(1) NOT NULL,   -- 'L', 'P' or 'A', see above
    DATAE             DATE NOT NULL,         -- date of the movement
    VADEM             NUMERIC(15,2) NOT NULL,-- value, signed, see above
    NUMLIQ            INTEGER,               -- payments: the liquidation paid
    NUMSUBA           INTEGER,               -- reversals: the movement undone
    DOC               VARCHAR(20),           -- liquidations: kind of fiscal document
    NUMDOC            VARCHAR(20),           -- liquidations: receipt number
    SERIE             VARCHAR(5),            -- liquidations: receipt series
    CONTA             VARCHAR(20),           -- payments: bank account (DESCON.CONTA)
    CHEQN             VARCHAR(10),           -- payments: cheque number
    HISTO             VARCHAR(250),          -- history of the movement
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB),
    CONSTRAINT FK_DESSUB_DESPES FOREIGN KEY (PKEMP) REFERENCES DESPES (PKEMP),
    CONSTRAINT CK_DESSUB_TIPO CHECK (TIPO IN ('L', 'P', 'A'))
);

CREATE INDEX IX_DESSUB_DATAE ON DESSUB (DATAE);

-- NOTA: the invoices (notas fiscais) of the liquidations whose DOC is
-- 'NOTA FISCAL'. NFE_CHAVE_ACESSO is the 44-digit access key of an
-- electronic invoice.
CREATE TABLE NOTA (
    PKEMP             INTEGER NOT NULL,      -- commitment (DESSUB.PKEMP)
    NUMSUB            INTEGER NOT NULL,      -- liquidation (DESSUB.NUMSUB)
    SEQ               INTEGER NOT NULL,      -- invoice of the liquidation, 1, 2, ...
    NOTA              VARCHAR(20),           -- invoice number
    SERIE             VARCHAR(5),            -- invoice series
    DATANF            DATE,                  -- invoice date
    VALOR             NUMERIC(15,2),         -- invoice value
    NFE_CHAVE_ACESSO  VARCHAR(44),           -- electronic invoice access key
    CONSTRAINT PK_NOTA PRIMARY KEY (PKEMP, NUMSUB, SEQ)
);

-- ---------------------------------------------------------------------------
-- Bank accounts and their reconciliation
-- ---------------------------------------------------------------------------

-- DESCON: the entity's bank accounts and the cash account. CONTA is the
-- account as QURM keys it (CONDIA_TCE.CONTA); CONTAC the account number at
-- the bank. BALCO is the account in QURM's plan (3111... the cash account),
-- BALCO_TCE the court's account (111110100 cash, 1111102.. banks, 11111500.
-- investments). CLASSPI is the account's classification for the court ('0'
-- for cash; NULL or empty means not yet classified). TIPO is the kind of
-- resource the account holds: 'CM' free movement, 'FU'/'FA' FUNDEB, 'QE'
-- education salary, 'CE'/'CS' agreements for education/health, 'ED'/'EA'
-- and 'SD'/'SA' other bound resources of education/health. DT_INSERIR is set
-- to 1 January on every row by the January export run and tells later months
-- which accounts are new.
CREATE TABLE DESCON (
    CONTA             VARCHAR(20) NOT NULL,  -- account key
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    BANCO             VARCHAR(5),            -- bank code
    AGENCIA           VARCHAR(10),           -- branch with its check digit, '9999-9'
    CONTAC            VARCHAR(20),           -- account number at the bank, with its check digit
    RECUR             VARCHAR(80),           -- name of the account (the resource it holds)
    BALCO             VARCHAR(21),           -- account in QURM's plan
    BALCO_TCE         VARCHAR(21),           -- account in the court's plan
    CLASSPI           VARCHAR(2),            -- court classification, see above
    TIPO              VARCHAR(2),            -- kind of resource, see above
    FONINDUSO         INTEGER,               -- source of funds: identifier of use
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    FONCODIGO         VARCHAR(5),            -- source of funds: code
    FONRO             BIGINT,                -- source of funds: detail
    VINGRUPO          VARCHAR(4),            -- application code: group
    VINCODIGO         VARCHAR(4),            -- application code: detail
    SALDO_INICIAL     NUMERIC(15,2),         -- book balance at the start of the year
    DT_INSERIR        DATE,                  -- date the account was inserted (export period filter)
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);

-- CONCILIACAO: the bank-reconciliation items the treasury records for each
-- account. GRUPO says what the item is:
--   0 the balance shown by the bank statement at DTLAN (in CREDI and SALDO);
--   1 a debit made by the bank and not yet in the books;
--   2 a credit made by the bank and not yet in the books;
--   3 a cheque issued and not yet cleared by the bank;
--   4 a deposit in the books not yet credited by the bank.
-- An item of groups 1 to 4 is pending from DTLAN until DTBAIXA, the day it
-- was settled (NULL while it is still pending). CONCILIA gives the items of a
-- date.
CREATE TABLE CONCILIACAO (
    ID                INTEGER NOT NULL,      -- item key
    CONTA             VARCHAR(20) NOT NULL,  -- bank account (DESCON.CONTA)
    GRUPO             INTEGER NOT NULL,      -- item group, see above
    NOME              VARCHAR(120),          -- description
    DTLAN             DATE,                  -- date of the item or of the statement
    CHEQN             VARCHAR(10),           -- cheque number (group 3)
    CREDI             NUMERIC(15,2),         -- credit value
    DEBIT             NUMERIC(15,2),         -- debit value
    SALDO             NUMERIC(15,2),         -- statement balance (group 0)
    DTBAIXA           DATE,                  -- day the item was settled
    CONSTRAINT PK_CONCILIACAO PRIMARY KEY (ID),
    CONSTRAINT CK_CONCILIACAO_GRUPO CHECK (GRUPO BETWEEN 0 AND 4)
);

CREATE INDEX IX_CONCILIACAO_CONTA ON CONCILIACAO (CONTA, DTLAN);

-- ---------------------------------------------------------------------------
-- Snapshots of the court's monthly files
-- ---------------------------------------------------------------------------
-- REF is the reference month, 'mm.yyyy'.

-- TELMIR_FORNECEDOR: each supplier sent to the court in the year, once,
-- under the reference in which it was first sent. CPFCNPJ is the document as
-- digits (11 for a CPF, 14 for a CNPJ or for the code of a creditor without
-- document); TIPO '1' CPF, '2' CNPJ, '3' no document.
CREATE TABLE TELMIR_FORNECEDOR (
    CPFCNPJ           VARCHAR(20) NOT NULL,  -- document key, see above
    REF               VARCHAR(10) NOT NULL,  -- reference of the first sending
    NOME              VARCHAR(80),
    ENDERECO          VARCHAR(120),
    NUMERO            VARCHAR(10),
    BAIRRO            VARCHAR(80),
    CEP               VARCHAR(10),
    FONE              VARCHAR(30),
    TIPO              VARCHAR(10),           -- '1', '2' or '3', see above
    UF                VARCHAR(2),
    CIDADE            VARCHAR(80),
    CONSTRAINT PK_TELMIR_FORNECEDOR PRIMARY KEY (CPFCNPJ)
);

-- TELMIR_CONCILIA: the reconciliation items sent for a reference, per
-- entity. ID is numbered from GEN_TELMIR_CONCILIA_ID by the insert trigger
-- when the row is stored with ID 0 (050_procedimentos.sql). TIPOCONCILIA is
-- the court's item type '1' to '5'; BANCO '000' is the cash account.
CREATE TABLE TELMIR_CONCILIA (
    ID                INTEGER NOT NULL,      -- row number, see above
    EMPRESA           INTEGER NOT NULL,      -- accounting entity
    REF               VARCHAR(10) NOT NULL,  -- reference
    BANCO             VARCHAR(3) NOT NULL,   -- bank, three digits
    AGENCIA           VARCHAR(6) NOT NULL,   -- branch, six digits
    CONTA             VARCHAR(12) NOT NULL,  -- account, twelve digits
    TIPOCONTA         VARCHAR(10) NOT NULL,  -- court classification of the account
    TIPOCONCILIA      VARCHAR(10),           -- court item type
    DESCRICAO         VARCHAR(80),
    DATAFATO          DATE,
    CHEQUE            VARCHAR(10),
    DOC               VARCHAR(31),
    VALOR             NUMERIC(15,2),
    SALDO             NUMERIC(15,2),
    CONSTRAINT PK_TELMIR_CONCILIA PRIMARY KEY (ID)
);

CREATE INDEX IX_TELMIR_CONCILIA_REF ON TELMIR_CONCILIA (REF, EMPRESA);
