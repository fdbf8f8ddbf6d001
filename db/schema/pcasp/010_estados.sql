-- Chart-of-accounts reference database TCE_PCASP.FDB (character set WIN1252)

-- ESTADOS_PCASP: how each state applies the public-sector chart of accounts.
-- A flag 'S' makes the state use the standard (national, written 'SP')
-- variant of that table. Anything else (or no row for the state) makes it use
-- its own variant. EXERC_INICIAL is the first exercise in which the chart
-- applies to the state, compared with the year as text.
CREATE TABLE ESTADOS_PCASP (
    UF                      CHAR(2) NOT NULL,  -- state code
    EXERC_INICIAL           CHAR(4),           -- first year the chart applies
    UTILIZA_RECEITA_PADRAO  VARCHAR(1),        -- 'S' = standard revenue table
    UTILIZA_DESPESA_PADRAO  VARCHAR(1),        -- 'S' = standard expense-nature table
    UTILIZA_PLANO_PADRAO    VARCHAR(1),        -- 'S' = standard account plan
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);
