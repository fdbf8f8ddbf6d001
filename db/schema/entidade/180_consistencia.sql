-- TABMUNICIPIO: the municipalities by IBGE city code with the bounds of the
-- latitudes and longitudes of their territory, in decimal degrees.
CREATE TABLE TABMUNICIPIO (
    CODIGO            VARCHAR(7) NOT NULL,   -- IBGE city code
    NOME              VARCHAR(60),           -- municipality's name
    UF                VARCHAR(2),            -- state
    LATITUDE_MINIMA   NUMERIC(9,6),          -- southernmost latitude
    LATITUDE_MAXIMA   NUMERIC(9,6),          -- northernmost latitude
    LONGITUDE_MINIMA  NUMERIC(9,6),          -- westernmost longitude
    LONGITUDE_MAXIMA  NUMERIC(9,6),          -- easternmost longitude
    CONSTRAINT PK_TABMUNICIPIO PRIMARY KEY (CODIGO)
);

-- EXTRA: the extra-budget accounts of each accounting entity. The fichas
-- (RECDIS, DESDIS) name theirs in FICHA_EXTRA; EXTRA_ANT is the account's
-- code in the previous year's database. The funding columns are the
-- account's own and should agree with those of its fichas.
CREATE TABLE EXTRA (
    EMPRESA           INTEGER NOT NULL,      -- accounting entity (TABEMPRESA.EMPRESA)
    EXTRA             INTEGER NOT NULL,      -- account code
    NOME              VARCHAR(80),           -- account name
    BALCO             VARCHAR(21),           -- account in QURM's plan
    EXTRA_ANT         INTEGER,               -- the account's code in the previous year
    FONINDUSO         INTEGER,               -- source of funds: identifier of use
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    FONCODIGO         VARCHAR(5),            -- source of funds: code
    FONRO             BIGINT,                -- source of funds: detail
    FONTE_STN         VARCHAR(12),           -- national-treasury source, dotted
    VINGRUPO          VARCHAR(4),            -- application code: group
    VINCODIGO         VARCHAR(4),            -- application code: detail
    CONSTRAINT PK_EXTRA PRIMARY KEY (EMPRESA, EXTRA)
);

-- RECORC: the revenue fichas of the budget module; FICHA is the ficha of
-- the accounts module (RECDIS.FICHA) and the funding columns should agree
-- with it.
CREATE TABLE RECORC (
    FICHA             INTEGER NOT NULL,      -- ficha (RECDIS.FICHA)
    EMPRESA           INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    CODRE             VARCHAR(30),           -- revenue code (RECTAB.CODRE)
    TOTOR             NUMERIC(15,2),         -- revenue forecast
    CONTR_VARIACAO    VARCHAR(1),            -- variation control (NULL counts as '0')
    FONINDUSO         INTEGER,               -- source of funds: identifier of use
    FONGRUPO          VARCHAR(5),            -- source of funds: group
    FONCODIGO         VARCHAR(5),            -- source of funds: code
    FONRO             BIGINT,                -- source of funds: detail
    VINGRUPO          VARCHAR(4),            -- application code: group
    VINCODIGO         VARCHAR(4),            -- application code: detail
    CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

-- The budget module's expense fichas keep the same funding columns.
ALTER TABLE DESORC ADD FONINDUSO INTEGER;
ALTER TABLE DESORC ADD FONCODIGO VARCHAR(5);
ALTER TABLE DESORC ADD FONRO BIGINT;
ALTER TABLE DESORC ADD VINGRUPO VARCHAR(4);
ALTER TABLE DESORC ADD VINCODIGO VARCHAR(4);

-- The expense nature by its parts, and the natures the court excluded.
ALTER TABLE TABCATEC ADD CATEGORIA VARCHAR(1);
ALTER TABLE TABCATEC ADD GRUPO VARCHAR(1);
ALTER TABLE TABCATEC ADD MODALIDADE VARCHAR(2);
ALTER TABLE TABCATEC ADD ELEMENTO VARCHAR(2);
ALTER TABLE TABCATEC ADD DESDOBRO VARCHAR(2);
ALTER TABLE TABCATEC ADD EXCLUIDO VARCHAR(1);  -- 'S' excluded (NULL counts as 'N')

-- The revenue posting's number as the user sees it.
ALTER TABLE RECEIT ADD NLANC INTEGER;

-- CALCULA_SITUACAO: the situation of every commitment issued up to DATA:
-- committed net of annulments, liquidated and paid, from its DESSUB rows up
-- to that date.
SET TERM ^ ;

CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (
    PKEMP        INTEGER,
    FICHA        INTEGER,
    VADEM        NUMERIC(15,2),
    VAPAG        NUMERIC(15,2),
    VALIQ        NUMERIC(15,2))
AS
DECLARE VARIABLE ANULADO NUMERIC(15,2);
BEGIN
    FOR SELECT D.PKEMP, D.FICHA, COALESCE(D.VADEM, 0)
        FROM DESPES D
        WHERE D.DATAE <= :DATA
        ORDER BY D.PKEMP
        INTO :PKEMP, :FICHA, :VADEM
    DO
    BEGIN
        SELECT COALESCE(SUM(IIF(S.TIPO = 'A', S.VADEM, 0)), 0),
               COALESCE(SUM(IIF(S.TIPO = 'L', S.VADEM, 0)), 0),
               COALESCE(SUM(IIF(S.TIPO = 'P', S.VADEM, 0)), 0)
        FROM DESSUB S
        WHERE S.PKEMP = :PKEMP
          AND S.DATAE <= :DATA
        INTO :ANULADO, :VALIQ, :VAPAG;
        VADEM = VADEM + ANULADO;
        SUSPEND;
    END
END^

SET TERM ; ^
