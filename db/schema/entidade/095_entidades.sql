-- Entity database QURM<ano>.FDB: the transparency-portal table of published
-- reports and QURM's user-permission table, both reached only by the main
-- data module's publishing services.
-- (The entities' court codes, TABEMPRESA.CODMIRTEK and CODLO_TCE, and their
-- lock dates already belong to the registration tables.)

-- TAB_TRANSP_WEB: reports published on the entity's transparency portal,
-- one row per year, entity, group, subgroup, report code and period.
CREATE TABLE TAB_TRANSP_WEB (
    CODIGO            INTEGER NOT NULL,      -- row code (0 on insert = numbered by the trigger)
    EXERCICIO         VARCHAR(4),            -- exercise year
    ENTIDADE          INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    GRUPO             VARCHAR(30),           -- portal group, e.g. 'PRESTACAO'
    SUBGRUPO          VARCHAR(60),           -- portal subgroup
    RELATORIO         VARCHAR(150),          -- report title
    CODIGOREL         VARCHAR(30),           -- report code (acronym)
    ITEM              VARCHAR(30),           -- item within the subgroup
    PERIODO           VARCHAR(30),           -- period the report covers; NULL = any
    PDF               BLOB SUB_TYPE 0,       -- the report as a PDF file
    CONSTRAINT PK_TAB_TRANSP_WEB PRIMARY KEY (CODIGO)
);

CREATE SEQUENCE GEN_TAB_TRANSP_WEB_ID;

SET TERM ^ ;

CREATE TRIGGER TAB_TRANSP_WEB_BI FOR TAB_TRANSP_WEB
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = NEXT VALUE FOR GEN_TAB_TRANSP_WEB_ID;
END^

SET TERM ; ^

-- SENHA: QURM's users and their permissions. CODIGO is the user code and
-- PERMISSAO the permission string, both in the scrambler's Bin form;
-- character 20 of the plain permission string is 'S' when the user may
-- publish reports on the portal.
CREATE TABLE SENHA (
    CODIGO            VARCHAR(20) NOT NULL,  -- scrambled user code
    NOME              VARCHAR(60),           -- user name
    PERMISSAO         VARCHAR(100),          -- scrambled permission string
    CONSTRAINT PK_SENHA PRIMARY KEY (CODIGO)
);
