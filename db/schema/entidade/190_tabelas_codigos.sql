-- The entity's source-of-funds and application code tables, kept in line
-- with the official tables of the entity's state and year by the
-- registration checks' code-table loader.

CREATE TABLE FONINDUSO (
    FONINDUSO     VARCHAR(1) NOT NULL,   -- use identifier
    DESCRICAO     VARCHAR(250),
    CONSTRAINT PK_FONINDUSO PRIMARY KEY (FONINDUSO)
);

CREATE TABLE FONGRUPO (
    FONGRUPO      VARCHAR(3) NOT NULL,   -- source group, one to three digits by state
    FONGRUPODESC  VARCHAR(250),
    FONTIPO       VARCHAR(2),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(4) NOT NULL,   -- source code, two to four digits by state
    TIPO          VARCHAR(1),            -- P or S
    FONCODIGODESC VARCHAR(250),
    VINCULADO     VARCHAR(1),            -- S, N or empty
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

CREATE TABLE FONRO (
    FONRO         BIGINT NOT NULL,       -- source detail, up to ten digits
    DESCRICAO     VARCHAR(250),
    CONSTRAINT PK_FONRO PRIMARY KEY (FONRO)
);

CREATE TABLE VINGRUPO (
    VINGRUPO      VARCHAR(3) NOT NULL,   -- application group
    VINGRUPONOME  VARCHAR(250),
    NOME_ANT      VARCHAR(250),          -- the name before the court renamed it
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

CREATE TABLE VINCODIGO (
    VINGRUPO      VARCHAR(3) NOT NULL,
    VINCODIGO     VARCHAR(3) NOT NULL,   -- application code within its group
    VINCODIGONOME VARCHAR(250),
    DETALHAMENTO  VARCHAR(250),
    PADRAO        VARCHAR(1),            -- S: a row of the court's standard table
    NOME_ANT      VARCHAR(250),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);
