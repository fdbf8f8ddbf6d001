-- Chart-of-accounts reference database TCE_PCASP.FDB (character set WIN1252)

-- TABRECEITA_FONTE: the sources of funds to which a revenue code may be
-- linked, by state and exercise (the states' courts publish them; MG and GO
-- use them). CODRE is the revenue code as published, possibly with dots.
-- FRG and FRC are the source group and code columns, VINGRUPO the
-- application-code group. Rows with FONTE_ORIGEM 'S' record the revenue's
-- own source and are never links.
CREATE TABLE TABRECEITA_FONTE (
    CODRE         VARCHAR(20) NOT NULL,  -- revenue code, e.g. '1.1.1.2.50.0.1' or '11125001'
    EXERCICIO     VARCHAR(4) NOT NULL,   -- exercise year, compared as text
    UF            CHAR(2) NOT NULL,      -- state
    FONTE_ORIGEM  VARCHAR(1),            -- 'S' = the revenue's own source, not a link
    FRG           VARCHAR(10),           -- source group
    FRC           VARCHAR(10),           -- source code
    VINGRUPO      VARCHAR(10),           -- application-code group
    FONTE_STN     VARCHAR(12)            -- national-treasury source, dotted
);

CREATE INDEX IX_TABRECEITA_FONTE ON TABRECEITA_FONTE (EXERCICIO, UF, CODRE);
