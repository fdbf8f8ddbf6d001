-- Entity database QURM<ano>.FDB (character set WIN1252)
-- The budget-change decrees that the auxiliary-registrations file sends.

-- CADDECRETO: the decrees that open supplementary, special or extraordinary
-- credits. DECRETONUM is the decree's number, LEI the law that authorised it
-- (NULL: the budget law, PARAMORC.LEI), DTLAN the decree's date, which places
-- it in a month, and DATAPUB the date it was published.
CREATE TABLE CADDECRETO (
    CODIGO            INTEGER NOT NULL,      -- decree key
    DECRETONUM        VARCHAR(20),           -- decree number
    LEI               VARCHAR(20),           -- authorising law (NULL = the budget law)
    DTLAN             DATE,                  -- decree date
    DATAPUB           DATE,                  -- publication date
    DESCRICAO         VARCHAR(120),          -- what the decree does
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (CODIGO)
);

CREATE INDEX IX_CADDECRETO_DTLAN ON CADDECRETO (DTLAN);
