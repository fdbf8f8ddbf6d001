-- Entity database QURM<ano>.FDB: the budget laws and the programs and
-- actions of the plan, as the PPA/LDO and budget modules keep them.

-- PPA_CADASTRO: the laws of the multi-year plan and of the budget
-- guidelines. MODULO says which law the row is: 'PPA' the plan, 'LDO' the
-- guidelines of the year, 'ALT' an amendment of the plan. TIPO_LANC is 'NV'
-- for a new law and 'AL' for an amending one. LEI is the law's number as
-- typed (points allowed), DTPUBL its publication date.
CREATE TABLE PPA_CADASTRO (
    CODIGO            INTEGER NOT NULL,
    MODULO            VARCHAR(3) NOT NULL,   -- 'PPA', 'LDO', 'ALT'
    TIPO_LANC         VARCHAR(2) NOT NULL,   -- 'NV' new law, 'AL' amendment
    LEI               VARCHAR(20),           -- law number
    DTPUBL            DATE,                  -- publication date
    ANOINI            INTEGER,               -- first year the law covers
    ANOFIM            INTEGER,               -- last year the law covers
    DESCRICAO         VARCHAR(120),
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODIGO)
);

-- PARAMORC: the budget module's parameters of the year (one row): the
-- budget law's number and the percentage of the budget it allows to be
-- supplemented by decree.
CREATE TABLE PARAMORC (
    LEI               VARCHAR(20),           -- number of the budget law (LOA)
    DTLEI             DATE,                  -- date of the budget law
    PERCE             NUMERIC(5,2)           -- authorised supplementation, in percent
);

-- TABPROGRAMA: the programs of the year (DESDIS.PROGRAMA). DT_INSERIR is set
-- to 1 January on every row by the January export run and tells later
-- months which programs are new.
CREATE TABLE TABPROGRAMA (
    PROGRAMA          VARCHAR(4) NOT NULL,   -- program code
    NOME              VARCHAR(150),          -- program name
    DT_INSERIR        DATE,                  -- date the program was inserted (export period filter)
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- PPATABPROGRAMAS: the plan's view of a program, with its objectives.
CREATE TABLE PPATABPROGRAMAS (
    PROGRAMA          VARCHAR(4) NOT NULL,   -- program code (TABPROGRAMA.PROGRAMA)
    OBJETIVOS         VARCHAR(1000),         -- objectives, free text (line breaks allowed)
    PUBLICOALVO       VARCHAR(250),          -- target public
    CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

-- TABPROJATIV: the projects and activities of the year (DESDIS.PROJATIV).
-- TIPO: '1' project, '2' activity, '3' special operation, '4' special
-- operation of the debt; other values are not actions the court knows.
CREATE TABLE TABPROJATIV (
    PROJATIV          VARCHAR(4) NOT NULL,   -- action code
    NOME              VARCHAR(300),          -- action name
    TIPO              VARCHAR(1),            -- kind of action, see above
    DT_INSERIR        DATE,                  -- date the action was inserted (export period filter)
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- DESORC: the expense lines of the budget module, before they become the
-- accounts module's fichas (DESDIS). FICHA is the accounts module's ficha
-- the line became; the ficha must keep the line's characteristics
-- (função, subfunção, program, action, nature, source group and dotation),
-- which the export checks before it runs.
CREATE TABLE DESORC (
    CODIGO            INTEGER NOT NULL,
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    CODLO             VARCHAR(8),            -- budget unit (TABUNIDADE.CODLO)
    PROGRAMA          VARCHAR(4),            -- program (TABPROGRAMA.PROGRAMA)
    PROJATIV          VARCHAR(4),            -- action (TABPROJATIV.PROJATIV)
    CATEC             VARCHAR(20),           -- expense nature, dotted
    VALOR             NUMERIC(15,2),         -- amount budgeted
    FICHA             INTEGER,               -- the ficha of the accounts module (DESDIS.FICHA)
    FUNCAO            VARCHAR(2),            -- função
    SUBFUNCAO         VARCHAR(3),            -- subfunção
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    DOTAC             NUMERIC(15,2),         -- dotation of the ficha as budgeted
    CONSTRAINT PK_DESORC PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_DESORC_PROJATIV ON DESORC (PROJATIV);

CREATE INDEX IX_DESORC_FICHA ON DESORC (FICHA);
