-- Entity database QURM<ano>.FDB (character set WIN1252)
-- Court registrations (political agents, spending authorisers and managers
-- per budget unit) and the budget tables they and the export lean on:
-- budget units, expense fichas and revenue fichas.

-- ---------------------------------------------------------------------------
-- Court registrations
-- ---------------------------------------------------------------------------

-- NORDU_AGENTEPOLITICO: the entity's political agents as the court's layout
-- asks for them. New rows arrive with CODIGO 0 (the screen and the import of
-- the previous year both write 0) and the insert trigger below numbers them.
-- TIPO is a digit kept as text:
--   0 contador (listed, never offered in the pickers), 1 prefeito,
--   2 vice-prefeito, 3 vereador, 4 presidente da câmara,
--   5 secretário municipal, 6 gestor de fundo, 7 diretor/presidente,
--   8 superintendente.
-- An empty TIPO counts as 0 where the pickers test it.
CREATE TABLE NORDU_AGENTEPOLITICO (
    CODIGO            INTEGER NOT NULL,      -- agent code (0 on insert = numbered by the trigger)
    CPF               VARCHAR(15),           -- CPF as typed, with or without its mask
    RG                VARCHAR(10),           -- identity-card number
    ORGAO             VARCHAR(10),           -- body that issued the identity card
    NOME              VARCHAR(60),           -- name
    MUNICIPIO         VARCHAR(60),           -- city
    UF                VARCHAR(2),            -- state
    EMAIL             VARCHAR(50),           -- e-mail address
    TIPO              VARCHAR(1),            -- agent type, see above
    DATA              DATE,                  -- registration date: the export sends the agent in that month
    CONSTRAINT PK_NORDU_AGENTEPOLITICO PRIMARY KEY (CODIGO)
);

-- NORDU_ORDENADOR: who authorised the spending of each budget unit, and from
-- when to when. One row per agent, unit and period. UNIDADE is a
-- TABUNIDADE.CODLO kept as free text (no foreign key): the screens write units
-- that exist only as old units of carried-over commitments, and the program
-- turns an empty UNIDADE into NULL at every start.
CREATE TABLE NORDU_ORDENADOR (
    CODIGO            INTEGER NOT NULL,      -- link code (0 on insert = numbered by the trigger)
    CODIGO_AG         INTEGER,               -- NORDU_AGENTEPOLITICO.CODIGO
    UNIDADE           VARCHAR(10),           -- budget unit (TABUNIDADE.CODLO), the screen takes 6 characters
    DTINI             DATE,                  -- first day of the authorisation
    DTFIM             DATE,                  -- last day (NULL while open)
    CONSTRAINT PK_NORDU_ORDENADOR PRIMARY KEY (CODIGO)
);

-- NORDU_GESTOR: the manager of each budget unit and the period of the
-- mandate. Same columns as NORDU_ORDENADOR plus TIPO, which the manager
-- screen never shows nor sets (its inserts leave it empty).
CREATE TABLE NORDU_GESTOR (
    CODIGO            INTEGER NOT NULL,      -- link code (0 on insert = numbered by the trigger)
    CODIGO_AG         INTEGER,               -- NORDU_AGENTEPOLITICO.CODIGO
    UNIDADE           VARCHAR(10),           -- budget unit (TABUNIDADE.CODLO)
    DTINI             DATE,                  -- first day of the mandate
    DTFIM             DATE,                  -- last day (NULL while open)
    TIPO              VARCHAR(1),            -- kept by QURM, unused here
    CONSTRAINT PK_NORDU_GESTOR PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_NORDU_ORDENADOR_UNIDADE ON NORDU_ORDENADOR (UNIDADE);

CREATE INDEX IX_NORDU_GESTOR_UNIDADE ON NORDU_GESTOR (UNIDADE);

-- Numbering of the three registrations: a row stored with CODIGO NULL or 0
-- takes the next value of its sequence. A row stored with a code of its own
-- keeps it (whoever does that moves the sequence past it).
CREATE SEQUENCE GEN_NORDU_AGENTEPOLITICO_ID;

CREATE SEQUENCE GEN_NORDU_ORDENADOR_ID;

CREATE SEQUENCE GEN_NORDU_GESTOR_ID;

SET TERM ^ ;

CREATE TRIGGER NORDU_AGENTEPOLITICO_BI FOR NORDU_AGENTEPOLITICO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = NEXT VALUE FOR GEN_NORDU_AGENTEPOLITICO_ID;
END^

CREATE TRIGGER NORDU_ORDENADOR_BI FOR NORDU_ORDENADOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = NEXT VALUE FOR GEN_NORDU_ORDENADOR_ID;
END^

CREATE TRIGGER NORDU_GESTOR_BI FOR NORDU_GESTOR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = NEXT VALUE FOR GEN_NORDU_GESTOR_ID;
END^

SET TERM ; ^

-- ---------------------------------------------------------------------------
-- Budget
-- ---------------------------------------------------------------------------

-- TABUNIDADE: the budget units (unidades orçamentárias) of the municipality,
-- all entities together. CODLO is the unit code the court sees (six digits,
-- órgão and unidade, e.g. 020100). CODMIRTEK is the unit's court code as a
-- number: the duplicated-unit report shows it as "Telmir" and finds the
-- unit's manager by NORDU_GESTOR.UNIDADE = CODMIRTEK, so it holds the numeric
-- value of CODLO. DT_INSERIR is set to 1 January on every row by the January
-- export run and tells later months which units are new.
CREATE TABLE TABUNIDADE (
    CODLO             VARCHAR(8) NOT NULL,   -- unit code
    NOME              VARCHAR(100),          -- unit name (lists cut it to 60)
    CODTCE            VARCHAR(10),           -- unit code in the court's tables (conta-corrente items)
    CODMIRTEK         INTEGER,               -- unit court code as a number, see above
    DT_INSERIR        DATE,                  -- date the unit was inserted (export period filter)
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);

-- DESDIS: the expense fichas of the accounts module (budget fichas, EXTRA
-- 'N', and extra-budget fichas, EXTRA 'S', numbered 9000 and above). FICHA is
-- unique in the database: commitments (DESPES.FICHA) and the payables
-- procedure join on it alone.
-- BALCO is the ficha's account in QURM's plan: extra-budget fichas whose
-- BALCO starts with 3211 carry the payables of earlier years, with RPROC 'S'
-- for processed and 'N' for not processed ones.
-- CFPRO and CATEC are the classification as one text:
--   CFPRO 'FF.SSS.PPPP.AAAA' (função, subfunção, programa, ação),
--   CATEC 'C.G.MM.EE.DD' (categoria, grupo, modalidade, elemento, desdobro).
-- COD_TCE is the court's code of the ficha. Older databases kept it in
-- BALCO_TCE: the program moves BALCO_TCE into COD_TCE once, at the first
-- start that finds no COD_TCE filled, and then empties BALCO_TCE.
CREATE TABLE DESDIS (
    FICHA             INTEGER NOT NULL,      -- ficha number
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    EXTRA             VARCHAR(1),            -- 'N' budget ficha, 'S' extra-budget ficha
    FICHA_EXTRA       INTEGER,               -- extra-budget account linked to the ficha (EXTRA.EXTRA)
    CODLO             VARCHAR(8),            -- budget unit (TABUNIDADE.CODLO)
    FUNCAO            VARCHAR(2),            -- função
    SUBFUNCAO         VARCHAR(3),            -- subfunção
    PROGRAMA          VARCHAR(4),            -- programa (TABPROGRAMA.PROGRAMA)
    PROJATIV          VARCHAR(4),            -- projeto/atividade (TABPROJATIV.PROJATIV)
    CFPRO             VARCHAR(20),           -- functional classification as one text, see above
    CATEC             VARCHAR(20),           -- expense nature as one text, see above
    BALCO             VARCHAR(21),           -- account of the ficha in QURM's plan
    RPROC             VARCHAR(1),            -- payables fichas: 'S' processed, 'N' not processed
    DOTAC             NUMERIC(15,2),         -- dotation
    SATUA             NUMERIC(15,2),         -- dotation balance
    FONINDUSO         INTEGER,               -- source of funds: identifier of use
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    FONCODIGO         VARCHAR(5),            -- source of funds: code
    FONRO             BIGINT,                -- source of funds: detail (up to ten digits)
    FONTE_STN         VARCHAR(12),           -- national-treasury source, dotted (1.500 or 1.001.0000)
    VINGRUPO          VARCHAR(4),            -- application code: group
    VINCODIGO         VARCHAR(4),            -- application code: detail
    COD_TCE           VARCHAR(21),           -- court code of the ficha
    BALCO_TCE         VARCHAR(21),           -- former place of COD_TCE, emptied by the program
    DT_INSERIR        DATE,                  -- date the ficha was inserted (export period filter)
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_DESDIS_CODLO ON DESDIS (CODLO);

CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);

-- RECDIS: the revenue fichas of the accounts module (budget fichas, EXTRA
-- 'N', and extra-budget fichas such as the withholdings, EXTRA 'S'). CODRE is
-- the revenue code with its points (RECTAB.CODRE), TOTOR the forecast. As in
-- DESDIS, COD_TCE (the court's revenue code) used to live in BALCO_TCE and is
-- moved by the program once.
CREATE TABLE RECDIS (
    FICHA             INTEGER NOT NULL,      -- ficha number
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    EXTRA             VARCHAR(1),            -- 'N' budget ficha, 'S' extra-budget ficha
    FICHA_EXTRA       INTEGER,               -- extra-budget account linked to the ficha (EXTRA.EXTRA)
    CODRE             VARCHAR(30),           -- revenue code (RECTAB.CODRE)
    BALCO             VARCHAR(21),           -- account of the ficha in QURM's plan
    CODFOR            INTEGER,               -- creditor of a withholding ficha (DESFOR.CODIF)
    TOTOR             NUMERIC(15,2),         -- revenue forecast
    CONTR_VARIACAO    VARCHAR(1),            -- variation control (NULL counts as '0')
    FONINDUSO         INTEGER,               -- source of funds: identifier of use
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    FONCODIGO         VARCHAR(5),            -- source of funds: code
    FONRO             BIGINT,                -- source of funds: detail (up to ten digits)
    FONTE_STN         VARCHAR(12),           -- national-treasury source, dotted
    VINGRUPO          VARCHAR(4),            -- application code: group
    VINCODIGO         VARCHAR(4),            -- application code: detail
    COD_TCE           VARCHAR(21),           -- court revenue code of the ficha
    BALCO_TCE         VARCHAR(21),           -- former place of COD_TCE, emptied by the program
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);
