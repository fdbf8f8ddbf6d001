-- Entity database QURM<ano>.FDB (character set WIN1252)
-- What the renumbering of a period's journal entries needs of the journal
-- for the court.

-- CHAVE: the key of the operation the Diário/Razão module made the line from
-- (a revenue collection, a commitment, a liquidation, a decree...), shared by
-- the lines of that operation. Lines of one operation, date, entry kind,
-- event, entity and class of accounts are renumbered as one entry.
ALTER TABLE CONDIA_TCE ADD CHAVE VARCHAR(30);
