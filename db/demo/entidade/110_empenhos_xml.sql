-- Demo entity, Santa Rosa do Norte (QX): the bidding processes, contracts and
-- agreements the commitments rest on, two commitments of March, and the
-- amounts withheld from the payments of January.
-- {{ANO}} is the database's exercise year.

-- ---------------------------------------------------------------------------
-- Bidding modalities and processes
-- ---------------------------------------------------------------------------
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (1, 'CONVITE', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (2, 'TOMADA DE PREÇOS', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (3, 'CONCORRÊNCIA', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (4, 'DISPENSA DE LICITAÇÃO', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (5, 'INEXIGIBILIDADE', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (6, 'PREGÃO PRESENCIAL', NULL);
INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (7, 'PREGÃO ELETRÔNICO', NULL);

-- The building maintenance of the administration (commitment 16) and the
-- paving of Rua Sete de Setembro (commitment 19).
INSERT INTO CADLIC (NUMLIC, PROCLIC, CODMOD, OBJETO, DATALIC, CARONA, REGISTROPRECO, NOME_ORGAO_CARONA_RP)
VALUES (1, '044/' || SUBSTRING(CAST(({{ANO}} - 1) AS VARCHAR(4)) FROM 3 FOR 2), 2,
        'MANUTENÇÃO PREDIAL DOS PRÉDIOS DA ADMINISTRAÇÃO MUNICIPAL', DATEADD(-1 YEAR TO DATE '{{ANO}}-11-05'), 'N', 'N', NULL);

INSERT INTO CADLIC (NUMLIC, PROCLIC, CODMOD, OBJETO, DATALIC, CARONA, REGISTROPRECO, NOME_ORGAO_CARONA_RP)
VALUES (2, '007/' || SUBSTRING('{{ANO}}' FROM 3 FOR 2), 3,
        'PAVIMENTAÇÃO EM BLOCOS DE CONCRETO DA RUA SETE DE SETEMBRO', '{{ANO}}-02-17', 'N', 'N', NULL);

INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, CODIF, VALOR) VALUES (1, 1, 2, 154000.00);
INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, CODIF, VALOR) VALUES (2, 2, 2, 346000.00);

-- ---------------------------------------------------------------------------
-- Contracts and agreements
-- ---------------------------------------------------------------------------
INSERT INTO CONTRATOS (CODIGO, CONTRATO_XML, CONTRATONUM, ANO, TIPOCO, CODIF, OBJETO, DTINI, DTFIM, VALOR)
VALUES ('015/{{ANO}}', NULL, '15', {{ANO}}, '1', 2,
        'PAVIMENTAÇÃO EM BLOCOS DE CONCRETO DA RUA SETE DE SETEMBRO', '{{ANO}}-03-02', '{{ANO}}-12-31', 346000.00);

INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, TIPO, OBJETO, CONCEDENTE, VALOR)
VALUES ('CV-003/{{ANO}}', '3', {{ANO}}, '12', 'CUSTEIO DAS AÇÕES DE ATENÇÃO BÁSICA EM SAÚDE',
        'SECRETARIA DE ESTADO DE SAÚDE', 60000.00);

-- Commitment 16 was issued on the bidding above.
UPDATE DESPES SET NUMLIC = 1 WHERE PKEMP = 16;

-- ---------------------------------------------------------------------------
-- Commitments of March, not yet liquidated
-- ---------------------------------------------------------------------------
--   19  prefecture, ficha 7, Construtora Rio Claro, first stage of the paving
--       under contract 015, 86,500.00 on the 9th.
--   20  health fund, ficha 9, Distribuidora Vale Verde, global commitment
--       under the state agreement, 4,200.00 on the 16th.
INSERT INTO DESPES (PKEMP, PKEMPE, EMPRESA, FICHA, CODIF, NEMPG, TPEM, TPEM_RESTO, DATAE, VADEM, VALIQ, VAPAG, ANULA,
                    PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FONRO,
                    CODLO_ANT, CFPRO_ANT, CATEC_ANT, BALCO_DEBITO, LICIT, NUMLIC, PROCLIC, CONTRATO, CONVENIO, REFFOLHA)
VALUES (19, NULL, 1, 7, 2, 31, 'OR', NULL, '{{ANO}}-03-09', 86500.00, 0.00, 0.00, 0.00,
        'PAVIMENTAÇÃO EM BLOCOS DE CONCRETO DA RUA SETE DE SETEMBRO - 1ª ETAPA', '4', '4', '90', '51', '00', '4.4.90.51.00', 10010000,
        NULL, NULL, NULL, NULL, 'CONCORRENCIA', 2, NULL, '015/{{ANO}}', NULL, NULL);

INSERT INTO DESPES (PKEMP, PKEMPE, EMPRESA, FICHA, CODIF, NEMPG, TPEM, TPEM_RESTO, DATAE, VADEM, VALIQ, VAPAG, ANULA,
                    PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FONRO,
                    CODLO_ANT, CFPRO_ANT, CATEC_ANT, BALCO_DEBITO, LICIT, NUMLIC, PROCLIC, CONTRATO, CONVENIO, REFFOLHA)
VALUES (20, NULL, 3, 9, 4, 12, 'GL', NULL, '{{ANO}}-03-16', 4200.00, 0.00, 0.00, 0.00,
        'ESTERILIZAÇÃO DE INSTRUMENTAL DA UNIDADE BÁSICA DE SAÚDE - MARÇO A JUNHO', '3', '3', '90', '39', '05', '3.3.90.39.05', 12140000,
        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'CV-003/{{ANO}}', NULL);

-- ---------------------------------------------------------------------------
-- Withholdings on the payments of January
-- ---------------------------------------------------------------------------
-- The payment sub-orders of the three paid orders; ISS withheld from the
-- payment of commitment 15 and from the payment of the payable carried over
-- as commitment 2, INSS from the latter as well (ficha 9001).
INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE, TIPO, VALIDO, CODRE_ORIGEM)
VALUES ('2.1.8.8.1.01.01.00', '218810101', 'INSS RETIDO DE TERCEIROS - DEMAIS', 'A', 'S', NULL);
INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE, TIPO, VALIDO, CODRE_ORIGEM)
VALUES ('2.1.8.8.1.01.03.00', '218810103', 'ISS RETIDO NA FONTE', 'A', 'S', NULL);

INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, CODRE, BALCO, CODFOR, TOTOR, CONTR_VARIACAO,
                    FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FONTE_STN, VINGRUPO, VINCODIGO,
                    COD_TCE, BALCO_TCE)
VALUES (9003, 1, 'S', 603, '2.1.8.8.1.01.03.00', '321880103', NULL, 0.00, NULL,
        1, '001', '00', 10010000, '1.001.0000', '001', '000',
        NULL, NULL);

INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (17, 2, 1, 1500.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (2, 2, 2, 48000.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 3, 2000.00);

INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTO)
VALUES (1, 1, 9001, '{{ANO}}-01-18', 5280.00, 2, 2, 'INSS RETIDO DA MEDIÇÃO FINAL - RUA DAS ACÁCIAS');

INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTO)
VALUES (2, 1, 9003, '{{ANO}}-01-18', 960.00, 2, 2, 'ISS RETIDO DA MEDIÇÃO FINAL - RUA DAS ACÁCIAS');

INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTO)
VALUES (3, 1, 9003, '{{ANO}}-01-28', 69.00, 15, 2, 'ISS RETIDO DA NF 4821 - PAPELARIA NORTE');
