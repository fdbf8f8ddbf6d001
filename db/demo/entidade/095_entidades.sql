-- Demo entity, Santa Rosa do Norte (QX): the prefecture's accounting is
-- locked through January; its journal and the other entities are open.
UPDATE TABEMPRESA SET TRAVA = '{{ANO}}-01-31' WHERE EMPRESA = 1;
