-- The national-treasury source of each bank-account detail.
ALTER TABLE DESCON_DETALHE ADD FONTE_STN VARCHAR(12);  -- national-treasury source, dotted
