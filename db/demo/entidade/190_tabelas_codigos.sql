-- Demo rows of the code tables: the use identifiers and the ordinary
-- resources' group, code and application of the demo entity.

INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('1', 'Recursos do Exercício Corrente');
INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('2', 'Recursos de Exercícios Anteriores');
INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('001', 'Recursos Ordinários');
INSERT INTO FONCODIGO (FONCODIGO, TIPO, FONCODIGODESC, VINCULADO) VALUES ('0000', 'P', 'Recursos Ordinários', 'S');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'Recursos Ordinários');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO)
VALUES ('001', '000', 'Recursos Ordinários', 'Recursos Ordinários', 'S');
