-- The rest of the year for the demo's prefecture, loaded by the whole-year
-- test after movimento.sql (the busy February) and after the test has
-- repeated February's activity in every month from March to December
-- (keys moved by the month: commitments 21-23 become m21-m23, their payment
-- orders m05 and m07, withholdings m05-m07, reconciliation items m08-m13,
-- entries m007 to m124, so March's payroll is commitment 322 and its
-- payment entry 3021). What the months then get besides, as an accountant's
-- database may hold it. {{ANO}} is the exercise year.

-- A program, an action and a bank account registered during the year.
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0011', 'SANEAMENTO BÁSICO NA ZONA RURAL', '{{ANO}}-07-14');

INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR)
VALUES ('2031', 'MANUTENÇÃO DOS POÇOS ARTESIANOS DA ZONA RURAL', '2', '{{ANO}}-09-21');

INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, TIPO,
                    FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, SALDO_INICIAL, DT_INSERIR)
VALUES ('170', 1, '001', '2417-3', '73310-2', 'PREFEITURA - CONVÊNIO DO SANEAMENTO RURAL', '311210100', '111110200', '1', 'CM',
        1, '001', '00', 10010000, '001', '000', 0.00, '{{ANO}}-10-05');

-- April: the repair paid by cheque is split over two payment orders,
-- 6,000.00 on order 405 and 3,600.00 on a new order 495; the ISS and the
-- INSS withheld on that payment stay one amount each.
UPDATE ORDPAG SET VALOR = 6000.00 WHERE ORDPG = 405;
UPDATE SUBORD SET VALOR = 6000.00 WHERE ORDPG = 405;
UPDATE RATEIO_PAGAMENTO SET VALOR = 6000.00 WHERE ORDPG = 405;

INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, VALOR, CONTA, CHEQN, HISTO)
VALUES (495, 495, 1, 'S', '{{ANO}}-04-20', 3600.00, '101', '131', 'PAGAMENTO DA NF 1577 - SEGUNDA ORDEM');
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (421, 2, 495, 3600.00);
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, ITEM, VALOR, DTLAN)
VALUES (495, 495, 421, 421, '00001', 3600.00, '{{ANO}}-04-20');

UPDATE CONDIA_TCE SET CREDI = 6000.00
 WHERE SEQ_TELMIR IN (4015, 4115) AND BALCO = '622130400' AND PKEMP = 421;

-- May: the grocery's commitment 523 points at a supplier code the supplier
-- table no longer has; it is never liquidated, so it stays open at the end
-- of the year.
UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 523;

-- June: commitment 623 booked as -75.00, its entry likewise; a withholding
-- of -30.00 on the repair's payment; a reconciliation item of -20.00.
UPDATE DESPES SET VADEM = -75.00 WHERE PKEMP = 623;
UPDATE CONDIA_TCE SET DEBIT = CASE WHEN DEBIT IS NULL THEN NULL ELSE -75.00 END,
                      CREDI = CASE WHEN CREDI IS NULL THEN NULL ELSE -75.00 END
 WHERE SEQ_TELMIR IN (6023, 6123);

INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTO)
VALUES (961, 1, 9003, '{{ANO}}-06-20', -30.00, 621, 2, 'ESTORNO DE ISS RETIDO A MAIOR DA NF 1577');

INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO, DTBAIXA)
VALUES (962, '101', 1, 'ESTORNO DE TARIFA COBRADA A MAIOR', '{{ANO}}-06-27', NULL, NULL, -20.00, NULL, NULL);

-- July: the payroll's payment has lost its payment-order link; the INSS
-- withheld on it (withholding 707) still points at it.
DELETE FROM SUBORD WHERE PKEMP = 722 AND NUMSUB = 2;

-- August: the repair of the month goes to a supplier whose CNPJ has wrong
-- check digits; the IPTU entry 8013 posts a line to an account the court's
-- plan does not have.
INSERT INTO DESFOR (CODIF, NOME, FANTASIA, INSMF, MIRTEK_NUMERO, CODTIP, INSES,
                    ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF, EMAIL, BANCO, AGENCIA, CONTA)
VALUES (606, 'AUTO PEÇAS CARIRI LTDA', 'CARIRI PEÇAS', '27.415.806/0001-99', '27415806000199', '02', NULL,
        'AVENIDA DO CONTORNO', '1200', 'CENTRO', '68990-100', 'SANTA ROSA DO NORTE', 'QX', '(99) 3521-7788',
        NULL, NULL, NULL, NULL);
UPDATE DESPES SET CODIF = 606 WHERE PKEMP = 821;
UPDATE CONDIA_TCE SET FORN_IDENT = '27415806000199' WHERE PKEMP = 821 AND FORN_IDENT IS NOT NULL;

UPDATE CONDIA_TCE SET BALCO = '621390099' WHERE SEQ_TELMIR IN (8013, 8113) AND BALCO = '621200000';

-- November: the bank charged the month's fee twice, equal in every column.
INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO, DTBAIXA)
SELECT 1199, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO, DTBAIXA FROM CONCILIACAO WHERE ID = 1109;
