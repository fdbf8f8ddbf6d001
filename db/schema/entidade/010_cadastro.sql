-- Entity database QURM<ano>.FDB (character set WIN1252)
-- Registration tables: client row, accounting entities, script version and
-- the product's parameter table.

-- CADCLI: the entity's client row (one row per database).
-- SEMXML, CICLO_PPA and PCASP are deliberately absent: they belong to newer
-- databases and the program adds them itself when its probe of CADCLI fails
-- (SEMXML VARCHAR(1), CICLO_PPA INTEGER and PCASP VARCHAR(1), each added
-- by an ALTER TABLE of its own).
CREATE TABLE CADCLI (
    EST               CHAR(2) NOT NULL,      -- state (UF) of the entity
    MEXER             CHAR(4) NOT NULL,      -- exercise year, four characters
    CGC               VARCHAR(18),           -- CNPJ of the client (digits only, reports re-punctuate it)
    CLNT1             VARCHAR(80),           -- client name (status bar, report headers)
    ENDERE            VARCHAR(80),           -- address (report headers)
    CID               VARCHAR(60),           -- city name (also the suppliers' default city)
    CIDADE_IBGE       VARCHAR(7),            -- IBGE code of the city, compared as text
    EMPRESA           INTEGER,               -- default accounting entity (TABEMPRESA.EMPRESA)
    CONTROLE_RESERVA  VARCHAR(1),            -- 'S' = budget reservation control on
    CHAVE             VARCHAR(60),           -- licence key of the installation
    TRAVA             DATE,                  -- accounting lock date
    TRAVADIARIO       DATE,                  -- journal lock date
    CORR_EXTRA        VARCHAR(1),            -- extra-commitment correction: NULL pending, 'V' started, 'C' done
    FORMATO_EMP       VARCHAR(1),            -- commitment number format: 'P' (default), 'D', 'M'
    TRANSP_WEB        VARCHAR(1),            -- 'S' = publishes on the transparency portal
    BLOQBANCO         VARCHAR(1),            -- 'S' = database locked for maintenance
    BLOQNOME          VARCHAR(60),           -- user who locked the database
    BLOQMSG           VARCHAR(250)           -- message left by that user
);

-- TABEMPRESA: the accounting entities of the municipality (prefecture,
-- chamber, funds, ...) with their court codes.
-- TIPO: 1 = prefecture (the entity that exports the consolidated data),
--       2 = municipal chamber. 1, 2 and 8 are the entities listed by default
--       in the entity picker, the others only on request.
CREATE TABLE TABEMPRESA (
    EMPRESA           INTEGER NOT NULL,      -- entity code (CONDIA_TCE.UG, DESDIS.EMPRESA, ...)
    NOME              VARCHAR(80) NOT NULL,  -- entity name
    TIPO              INTEGER,               -- entity type, see above
    CGC               VARCHAR(18),           -- CNPJ written with dots, slash and hyphen
    MNOME             VARCHAR(1),            -- 'T' = reports use this row's name, address and CNPJ
    ENDERECO          VARCHAR(80),
    BAIRRO            VARCHAR(40),
    CEP               VARCHAR(9),
    FONE              VARCHAR(15),
    CODMIRTEK         INTEGER,               -- managing-unit code in TELMIR
    CODLO_TCE         VARCHAR(7),            -- the entity's own budget unit (TABUNIDADE.CODLO)
    CPF_CONT          VARCHAR(14),           -- accountant's CPF, with its mask
    CPF_GESTOR        VARCHAR(14),           -- manager's CPF, with its mask
    TRAVA             DATE,                  -- accounting lock date of the entity
    TRAVADIARIO       DATE,                  -- journal lock date of the entity
    ABERTURA_DIARIO   VARCHAR(1),            -- 'S' (or NULL) = journal opened for the year
    DATA_INICIO       DATE,                  -- start of the entity's activity
    DATA_EXT          DATE,                  -- extinction date of the entity
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- VERSAO: number of the last structure script applied to the database.
-- 15344 and above means the multi-database layout (CADCLI with one row per
-- database number). The export needs at least 7211.
CREATE TABLE VERSAO (
    NROSCRIPT         INTEGER NOT NULL
);

-- CONFIG_QURM: the product's parameters, one row per module and parameter.
CREATE TABLE CONFIG_QURM (
    MODULO            VARCHAR(20) NOT NULL,  -- module name, e.g. 'CONTAS'
    PARAMETRO         VARCHAR(15) NOT NULL,  -- parameter name, e.g. 'CONTROLE_EXTRA'
    DESCRICAO         VARCHAR(100),
    VALOR             VARCHAR(250),          -- value as text (read trimmed)
    TIPO              VARCHAR(50),           -- kind of value, for the parameter screen
    VALORESVALIDOS    VARCHAR(100),          -- accepted values, for the parameter screen
    DETALHAMENTO      BLOB SUB_TYPE TEXT,    -- long explanation of the parameter
    CONSTRAINT PK_CONFIG_QURM PRIMARY KEY (MODULO, PARAMETRO)
);
