-- Entity database QURM<ano>.FDB: the revenue table of the budget and the
-- revenue deductions, read to map a budget revenue code to the court's.

-- RECTAB: the revenue classification of the year. CODRE is the code with
-- points as the budget rows (RECDIS.CODRE) carry it; CODRENUMERO the same
-- code without points; CODRE_ORIGEM the revenue it derives from.
CREATE TABLE RECTAB (
    CODRE             VARCHAR(30) NOT NULL,
    CODRENUMERO       VARCHAR(30),
    NOMRE             VARCHAR(120),
    TIPO              VARCHAR(1),            -- 'A' analytic, 'S' synthetic
    VALIDO            VARCHAR(1),            -- 'S' when valid in the year
    CODRE_ORIGEM      VARCHAR(30),           -- RECTAB.CODRE of the origin revenue
    CONTA_MATRIZ      VARCHAR(30),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- RECORC_DEDUCOES: the deductions of revenue. CODRE is the deducted
-- revenue (RECTAB.CODRE); COD_TCE the deduction's reference code, with points.
CREATE TABLE RECORC_DEDUCOES (
    CODIGO            INTEGER NOT NULL,
    CODRE             VARCHAR(30),
    COD_TCE           VARCHAR(30),
    DESCRICAO         VARCHAR(120),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (CODIGO)
);
