-- Demo entity: the municipality of Santa Rosa do Norte, state QX.
-- {{ANO}} is the database's exercise year.

-- Client row. CGC holds the prefecture's CNPJ as bare digits
-- (05.132.874/0001-16). SEMXML, CICLO_PPA and PCASP are added by the program.
INSERT INTO CADCLI (EST, MEXER, CGC, CLNT1, ENDERE, CID, CIDADE_IBGE, EMPRESA,
                    CONTROLE_RESERVA, CHAVE, TRAVA, TRAVADIARIO, CORR_EXTRA,
                    FORMATO_EMP, TRANSP_WEB, BLOQBANCO, BLOQNOME, BLOQMSG)
VALUES ('QX', '{{ANO}}', '05132874000116', 'MUNICIPIO DE SANTA ROSA DO NORTE',
        'PRAÇA DA MATRIZ, 100 - CENTRO', 'SANTA ROSA DO NORTE', '9900101', 1,
        'N', 'QX7F-20A4-91CE-5B3D', NULL, NULL, NULL,
        'P', 'S', 'N', NULL, NULL);

-- Accounting entities. The prefecture and the health fund share the managing
-- unit 1147 (the fund goes in the prefecture's consolidated export), the
-- chamber sends its own files as unit 1148.
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC, MNOME, ENDERECO, BAIRRO, CEP, FONE,
                        CODMIRTEK, CODLO_TCE, CPF_CONT, CPF_GESTOR, TRAVA, TRAVADIARIO,
                        ABERTURA_DIARIO, DATA_INICIO, DATA_EXT)
VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE', 1, '05.132.874/0001-16', 'T',
        'PRAÇA DA MATRIZ, 100', 'CENTRO', '68990000', '(99) 3521-1100',
        1147, '020100', '318.447.206-08', '529.163.870-21', NULL, NULL,
        'S', NULL, NULL);

INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC, MNOME, ENDERECO, BAIRRO, CEP, FONE,
                        CODMIRTEK, CODLO_TCE, CPF_CONT, CPF_GESTOR, TRAVA, TRAVADIARIO,
                        ABERTURA_DIARIO, DATA_INICIO, DATA_EXT)
VALUES (2, 'CÂMARA MUNICIPAL DE SANTA ROSA DO NORTE', 2, '05.987.321/0001-45', 'T',
        'RUA DAS PALMEIRAS, 215', 'CENTRO', '68990000', '(99) 3521-1240',
        1148, '010100', '318.447.206-08', '674.215.938-37', NULL, NULL,
        'S', NULL, NULL);

INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC, MNOME, ENDERECO, BAIRRO, CEP, FONE,
                        CODMIRTEK, CODLO_TCE, CPF_CONT, CPF_GESTOR, TRAVA, TRAVADIARIO,
                        ABERTURA_DIARIO, DATA_INICIO, DATA_EXT)
VALUES (3, 'FUNDO MUNICIPAL DE SAÚDE DE SANTA ROSA DO NORTE', 4, '14.276.503/0001-07', 'T',
        'AVENIDA GETÚLIO VARGAS, 480', 'SÃO JOSÉ', '68990000', '(99) 3521-1300',
        1147, '020900', '318.447.206-08', '529.163.870-21', NULL, NULL,
        'S', NULL, NULL);

-- Structure script of the database (below 15344: single-database layout).
INSERT INTO VERSAO (NROSCRIPT) VALUES (14876);

-- Parameters of the accounts module read by this module.
INSERT INTO CONFIG_QURM (MODULO, PARAMETRO, DESCRICAO, VALOR, TIPO, VALORESVALIDOS)
VALUES ('CONTAS', 'CONTROLE_EXTRA',
        'Obriga fonte de recurso e código de aplicação extra nas fichas extras',
        'N', 'TEXTO', 'S,N');

INSERT INTO CONFIG_QURM (MODULO, PARAMETRO, DESCRICAO, VALOR, TIPO, VALORESVALIDOS)
VALUES ('CONTAS', 'HABIL_FONRO',
        'Habilita o detalhamento da fonte de recurso nas contas extras',
        'N', 'TEXTO', 'S,N');

INSERT INTO CONFIG_QURM (MODULO, PARAMETRO, DESCRICAO, VALOR, TIPO, VALORESVALIDOS)
VALUES ('CONTAS', 'RECEITA_DETALHE',
        'Controle do saldo financeiro pelo detalhamento da ficha de receita',
        'S', 'TEXTO', 'S,N,ME');

INSERT INTO CONFIG_QURM (MODULO, PARAMETRO, DESCRICAO, VALOR, TIPO, VALORESVALIDOS)
VALUES ('CONTAS', 'CTA_PAG_DESCO',
        'Conta corrente dos descontos de pagamento pelo detalhamento',
        'S', 'TEXTO', 'S,N');
