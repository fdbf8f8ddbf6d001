-- Entity database QURM<ano>.FDB: what the chart-of-accounts service and the
-- balance-matrix queries read besides the registrations.

-- The balance-matrix account of the entity.
ALTER TABLE TABEMPRESA ADD CONTA_MATRIZ VARCHAR(30);

-- TABCATEC_SUB: the entity's own expense sub-items (RS). CATECSUB is the
-- nature as typed, with points; VALIDO 'S' when in use; IMPORTADO 'S' when
-- it already came from the reference table.
CREATE TABLE TABCATEC_SUB (
    CATECSUB         VARCHAR(30) NOT NULL,
    DESCRICAO        VARCHAR(200),
    VALIDO           VARCHAR(1),
    IMPORTADO        VARCHAR(1),
    EMPENHO_DEBITO   VARCHAR(1000),
    EMPENHO_CREDITO  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(30),
    CONTA_COMPETEN   VARCHAR(30),
    CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB)
);

-- TABCATEC: the entity's expense natures of the year (CATEC with points)
-- and their balance-matrix account.
CREATE TABLE TABCATEC (
    CATEC            VARCHAR(30) NOT NULL,
    NOMCA            VARCHAR(200),
    TIPO             VARCHAR(1),
    CONTA_MATRIZ     VARCHAR(30),
    CONSTRAINT PK_TABCATEC_ENT PRIMARY KEY (CATEC)
);

-- TABFUNCAOSUBFUNCAO: function and sub-function pairs with their
-- balance-matrix account.
CREATE TABLE TABFUNCAOSUBFUNCAO (
    FUNCAO           VARCHAR(2) NOT NULL,
    SUBFUNCAO        VARCHAR(3) NOT NULL,
    CONTA_MATRIZ     VARCHAR(30),
    CONSTRAINT PK_TABFUNCAOSUBFUNCAO PRIMARY KEY (FUNCAO, SUBFUNCAO)
);
