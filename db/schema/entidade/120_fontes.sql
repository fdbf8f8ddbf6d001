-- Entity database QURM<ano>.FDB (character set WIN1252)

-- FONTE_STN: the national treasury's source-of-funds codes of the exercise,
-- written by the official code-table loader. The code is dotted:
-- '1.001.0000' (exercise digit, source, detail) from 2019 to 2021, '1.500'
-- (exercise digit, source) from 2022.
CREATE TABLE FONTE_STN (
    FONTE_STN     VARCHAR(12) NOT NULL,  -- dotted code
    NOME          VARCHAR(250),          -- name of the source and exercise kind
    FUNCAO        VARCHAR(500),          -- the treasury's description of the source (from 2022)
    CONSTRAINT PK_FONTE_STN PRIMARY KEY (FONTE_STN)
);
