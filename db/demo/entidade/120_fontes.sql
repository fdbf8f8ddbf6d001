-- Demo rows of FONTE_STN: the national treasury's sources that the demo
-- entity uses, in the form of its exercise.

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '1.001.0000', 'Recursos Ordinários - Recursos do Exercício Corrente'
FROM RDB$DATABASE WHERE {{ANO}} BETWEEN 2019 AND 2021;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '2.001.0000', 'Recursos Ordinários - Recursos de Exercícios Anteriores'
FROM RDB$DATABASE WHERE {{ANO}} BETWEEN 2019 AND 2021;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '1.111.0000', 'Receitas de Impostos e de Transferência de Impostos - Educação - Recursos do Exercício Corrente'
FROM RDB$DATABASE WHERE {{ANO}} BETWEEN 2019 AND 2021;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '1.214.0000', 'Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Recursos do Exercício Corrente'
FROM RDB$DATABASE WHERE {{ANO}} BETWEEN 2019 AND 2021;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '1.500', 'Recursos não vinculados de Impostos (Exerc.Corrente)'
FROM RDB$DATABASE WHERE {{ANO}} >= 2022;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '2.500', 'Recursos não vinculados de Impostos (Exerc.Anterior)'
FROM RDB$DATABASE WHERE {{ANO}} >= 2022;

INSERT INTO FONTE_STN (FONTE_STN, NOME)
SELECT '1.540', 'Transferências do FUNDEB - Impostos e Transferências de Impostos (Exerc.Corrente)'
FROM RDB$DATABASE WHERE {{ANO}} >= 2022;
