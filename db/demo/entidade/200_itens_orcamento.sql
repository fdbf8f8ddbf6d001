-- Demo entity, Santa Rosa do Norte (QX): the operation keys of the January
-- journal and a budget change of the same month.
-- {{ANO}} is the database's exercise year.

-- The operation each line of the first three entries was made from.
UPDATE CONDIA_TCE SET CHAVE = 'REC 1' WHERE SEQUENCIA BETWEEN 1 AND 6;

UPDATE CONDIA_TCE SET CHAVE = 'EMP 15' WHERE SEQUENCIA BETWEEN 7 AND 10;

UPDATE CONDIA_TCE SET CHAVE = 'LIQ 15/1' WHERE SEQUENCIA BETWEEN 11 AND 14;

-- Entry 4, 20 January: decree 12 opens a supplementary credit of 1,200.00 for
-- the cabinet's office material (ficha 3: function 04, subfunction 122,
-- programme 0002, action 2002, 3.3.90.30), from the excess of collection:
-- the change of the dotation (kind 8) against the available credit (7).
INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, ESTORNO, DISCRI, BALCO, ISF, DEBIT, CREDI,
                        CODLO, UO, FICHA_DES, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                        FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO,
                        NUMEROATO, TIPOATO, ATO_DATA, DECRETO, DECRETO_DATA, DECRETO_TIPOALT, CHAVE)
VALUES (15, 4, 1, '{{ANO}}-01-20', 7, 'N',
        'DECRETO Nº 12 - CRÉDITO SUPLEMENTAR POR EXCESSO DE ARRECADAÇÃO', '522120100', NULL, 1200.00, NULL,
        '020100', '020100', 3, '04', '122', '0002', '2002', '3.3.90.30.00',
        1, '001', '00', 10010000, '001', '000',
        '12/{{ANO}}', '1', '{{ANO}}-01-20', '12', '{{ANO}}-01-20', '2', 'DEC 12');

INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, ESTORNO, DISCRI, BALCO, ISF, DEBIT, CREDI,
                        CODLO, UO, FICHA_DES, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC,
                        FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, CHAVE)
VALUES (16, 4, 1, '{{ANO}}-01-20', 7, 'N',
        'DECRETO Nº 12 - CRÉDITO SUPLEMENTAR POR EXCESSO DE ARRECADAÇÃO', '622110000', NULL, NULL, 1200.00,
        '020100', '020100', 3, '04', '122', '0002', '2002', '3.3.90.30.00',
        1, '001', '00', 10010000, '001', '000', 'DEC 12');

-- The lines and entry above carry their own numbers.
SET GENERATOR GEN_CONDIA_TCE_ID TO 16;

SET GENERATOR GEN_CONPLA_TELMIR_ID TO 4;
