-- Demo budget changes: a supplement of an expense ficha in February and a
-- revenue-forecast increase in March.

INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, HISTO)
VALUES (1, 1, '{{ANO}}-02-10', 25000.00, 'SUPLEMENTAÇÃO POR EXCESSO DE ARRECADAÇÃO');
INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR, HISTO)
VALUES (1, 1, '{{ANO}}-03-15', 40000.00, 'REESTIMATIVA DA RECEITA');
