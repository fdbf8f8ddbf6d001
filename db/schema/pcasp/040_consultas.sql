-- Chart-of-accounts reference database TCE_PCASP.FDB (character set WIN1252)

-- TABCATEC: the expense-nature table by state variant and year. UF 'ZZ'
-- holds the national table; 'SP' the standard one. CATEC is the nature
-- without points with its sub-item; CATEGORIA to DESDOBRO its parts (one,
-- one, two, two and two digits). EMPENHO_DEBITO and EMPENHO_CREDITO are SQL
-- conditions on the entries' account, written with the marker /*CONTA*/.
CREATE TABLE TABCATEC (
    CATEC            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              CHAR(4) NOT NULL,
    CATEGORIA        VARCHAR(1),
    GRUPO            VARCHAR(1),
    MODALIDADE       VARCHAR(2),
    ELEMENTO         VARCHAR(2),
    DESDOBRO         VARCHAR(2),
    DESCRICAO        VARCHAR(200),
    TIPO             VARCHAR(1),            -- 'A' analytic, 'S' synthetic
    EMPENHO_DEBITO   VARCHAR(1000),
    EMPENHO_CREDITO  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(30),
    CONTA_COMPETEN   VARCHAR(30),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (UF, ANO, CATEC)
);

-- TABRECEITA: the revenue table by state variant and year. CODRE is the
-- code without points, cut to the state's length. The filters are SQL
-- conditions with the marker /*CONTA*/, as in TABCATEC.
CREATE TABLE TABRECEITA (
    CODRE            VARCHAR(20) NOT NULL,
    UF               CHAR(2) NOT NULL,
    ANO              CHAR(4) NOT NULL,
    DESCRICAO        VARCHAR(200),
    FILTRO_VARIACAO  VARCHAR(1000),
    FILTRO_COMPETEN  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(30),
    CONTA_COMPETEN   VARCHAR(30),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (UF, ANO, CODRE)
);

-- GRUPO: the postings of the accounting events, one row per account of a
-- group; D_C 'D' debit or 'C' credit.
CREATE TABLE GRUPO (
    GRUPO            INTEGER NOT NULL,
    CONTA            VARCHAR(30) NOT NULL,
    D_C              VARCHAR(1),
    EVENTO           VARCHAR(20),
    ANO              CHAR(4) NOT NULL,
    UF               CHAR(2) NOT NULL
);

CREATE INDEX IX_GRUPO_EVENTO ON GRUPO (EVENTO, ANO, UF);

-- ARQ_AUX: auxiliary files kept in the database; NOMEARQ the upper-case
-- file name, DADOS its contents.
CREATE TABLE ARQ_AUX (
    CODIGO           INTEGER NOT NULL,
    NOMEARQ          VARCHAR(100) NOT NULL,
    DADOS            BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);
