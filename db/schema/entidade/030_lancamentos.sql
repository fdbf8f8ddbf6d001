-- Entity database QURM<ano>.FDB (character set WIN1252)
-- The court's chart of accounts as the entity keeps it and the journal that
-- the Diário/Razão module prepares for the court, which the accounting-entries
-- file is written from.

-- ---------------------------------------------------------------------------
-- Court chart of accounts
-- ---------------------------------------------------------------------------

-- CONPLA_TCE: the court's chart of accounts of the entity, loaded by QURM
-- from the state's plan. BALCO is the account code as bare digits (nine for
-- the QX plan, up to nineteen in other states' plans).
-- ESPECIFIC names the account's conta-corrente kind: its first four
-- characters, trimmed, hold the kind code in parentheses, "(0)" to "(21)" in
-- the QX plan, usually followed by the kind's name, e.g.
-- '(12) PAGAMENTO DE EMPENHO'. An empty or null ESPECIFIC counts as "(0)".
-- IDENTIFICADOR_SUP_FINAN is the account's financial-surplus indicator: 'F'
-- financial, 'P' permanent, 'X' not applicable; a journal line without its
-- own ISF takes the account's.
CREATE TABLE CONPLA_TCE (
    BALCO                    VARCHAR(21) NOT NULL,  -- account code, digits only
    TITCO                    VARCHAR(250),          -- account title
    TIPO                     VARCHAR(1),            -- 'A' analytic, 'S' synthetic
    D_C                      VARCHAR(1),            -- nature: 'D' debit, 'C' credit, 'X' either
    ESPECIFIC                VARCHAR(250),          -- conta-corrente kind, see above
    IDENTIFICADOR_SUP_FINAN  VARCHAR(1),            -- financial-surplus indicator, see above
    USUARIO                  VARCHAR(30),           -- set on accounts the entity added to the court's plan
    FILTRO_TCE               VARCHAR(250),          -- filter the court's plan attaches to the account
    DETALHA_ABERTURA         VARCHAR(1),            -- 'S' = detailed in the opening entries
    DETALHA_14               VARCHAR(1),            -- 'S' = detailed in the month-14 closing entries
    ENCERRA                  INTEGER,               -- closing month / closing rule of the account
    N2                       VARCHAR(21),           -- second-level grouping code of the plan
    GRUPO                    VARCHAR(10),           -- account group of the plan
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- ---------------------------------------------------------------------------
-- Journal for the court
-- ---------------------------------------------------------------------------

-- CONDIA_TCE: one row per posting line. The lines of one accounting entry
-- share SEQ_TELMIR, the entry's number for the court; lines without it are
-- not exported (the Diário/Razão module numbers them from the sequence
-- GEN_CONPLA_TELMIR_ID when it makes the routine entries). SEQUENCIA is the
-- line's own key.
-- IE is the entry-kind number: below 4 opening entries, 4 to 31 the entries
-- of the year, 32 and 33 the closing entries of month 13, 34 those of month
-- 14. A line is a debit when DEBIT is filled and not zero, else a credit of
-- CREDI.
-- The remaining columns are the conta-corrente attributes of the line: which
-- of them make up the conta-corrente depends on the account's ESPECIFIC and on
-- the state whose plan applies, and each state's list names its columns here.
-- Codes are kept as text with the zeros and points the budget tables use:
-- CDCATEC dotted ('3.3.90.30.16': category at character 1, group at 3,
-- modality at 5-6, element at 8-9); CODRE without points, as
-- RECTAB.CODRENUMERO; FONRO the eight- or ten-digit source-of-funds detail as
-- in DESDIS. FORN_IDENT is the creditor's CPF or CNPJ as bare digits (it
-- matches DESFOR.MIRTEK_NUMERO).
CREATE TABLE CONDIA_TCE (
    -- line and entry
    SEQUENCIA            INTEGER NOT NULL,      -- line key (0 on insert = numbered by the trigger)
    SEQ_TELMIR           INTEGER,               -- entry number for the court
    UG                   INTEGER,               -- accounting entity (TABEMPRESA.EMPRESA)
    DATAE                DATE,                  -- entry date
    IE                   INTEGER,               -- entry-kind number, see above
    ESTORNO              VARCHAR(1),            -- 'S' = reversal
    DISCRI               VARCHAR(180),          -- history of the line
    BALCO                VARCHAR(21),           -- account (CONPLA_TCE.BALCO)
    ISF                  VARCHAR(1),            -- financial-surplus indicator of the line ('F', 'P', 'X'); NULL = the account's
    DEBIT                NUMERIC(15,2),         -- debit value
    CREDI                NUMERIC(15,2),         -- credit value
    -- budget unit and classification
    CODLO                VARCHAR(8),            -- budget unit (TABUNIDADE.CODLO)
    UO                   VARCHAR(10),           -- budget unit as the court codes it (órgão/unidade)
    UE                   VARCHAR(10),           -- executing unit
    FICHA_DES            INTEGER,               -- expense ficha of the line (DESDIS.FICHA)
    CDFUNCAO             VARCHAR(2),            -- função
    CDSUBFUNCAO          VARCHAR(3),            -- subfunção
    CDPROGRAMA           VARCHAR(4),            -- programa
    CDPROJATIV           VARCHAR(4),            -- projeto/atividade
    CDACAO               VARCHAR(4),            -- ação, where the state separates it from CDPROJATIV
    CDCATEC              VARCHAR(20),           -- expense nature, dotted, see above
    SUBDESDOBRO          VARCHAR(2),            -- sub-element of the expense nature
    EXERC_COMPET         VARCHAR(4),            -- year of competence of the expense
    TIPO_MSC             VARCHAR(2),            -- kind of the line in the balance matrix (MSC)
    -- sources of funds and application codes
    FONINDUSO            INTEGER,               -- identifier of use
    FONGRUPO             VARCHAR(5),            -- group (read cast to integer by some lists)
    FONCODIGO            VARCHAR(5),            -- code
    FONRO                BIGINT,                -- detail, see above
    VINGRUPO             VARCHAR(4),            -- application code: group
    VINCODIGO            VARCHAR(4),            -- application code: detail
    CA_COMPLETO          VARCHAR(20),           -- complete application code
    COMPFR_STN           VARCHAR(10),           -- national-treasury complement of the source
    TIPO_RECURSO         VARCHAR(5),            -- kind of resource of the line
    GRUPO_DES            VARCHAR(5),            -- expense group of the source
    GRUPO                VARCHAR(10),           -- payment group
    -- revenue
    CODRE                VARCHAR(30),           -- revenue code, see above
    MES                  VARCHAR(2),            -- month of the revenue or transfer, '01'..'12'
    CODCONTRIBUICAO      VARCHAR(10),           -- contribution code (social-security transfers)
    -- bank account
    BANCO                VARCHAR(5),            -- bank code
    AGENCIA              VARCHAR(10),           -- branch
    DVAGENCIA            VARCHAR(2),            -- branch check digit
    CONTA                VARCHAR(20),           -- the entity's bank account (DESCON.CONTA)
    CONTA_XML            VARCHAR(20),           -- account number as sent to the court
    DVCONTA_XML          VARCHAR(2),            -- account check digit
    CONTA_TIPO           VARCHAR(2),            -- court type of the bank account (DESCON.CLASSPI); '0' = cash
    DOC_FIN              VARCHAR(20),           -- financial document number
    DOC_FIN_TIPO         VARCHAR(2),            -- financial document kind
    -- commitments, liquidations, payments and payables
    PKEMP                INTEGER,               -- commitment key (DESPES.PKEMP)
    NDOC                 VARCHAR(20),           -- commitment number as the entity keeps it
    NDOCA                VARCHAR(20),           -- number of the annulled document
    NDOC_TIPO            VARCHAR(1),            -- payable type: '1', '2' or '3' (empty = from the account)
    ANO_DOC              VARCHAR(4),            -- year the commitment was issued
    TPEM_NDOC            VARCHAR(2),            -- commitment type (ordinary, estimated, global)
    NUMLIQ               INTEGER,               -- liquidation number (VIEWLIQ.NUMSUB)
    ORDPGSEQ             INTEGER,               -- payment order number
    DATA_XML             DATE,                  -- date of the annulment, liquidation, payment or act
    DTREF                DATE,                  -- inscription date of a payable
    TIPO_MOV             VARCHAR(2),            -- kind of movement (also the RPPS commitment type)
    REGIMEDESPESA        VARCHAR(2),            -- expense regime
    AD_PERIODO           VARCHAR(10),           -- period of an advance
    LICIT                VARCHAR(5),            -- bidding modality
    NUMLIC               VARCHAR(20),           -- bidding number
    PROCESSO             VARCHAR(30),           -- administrative process number
    -- creditor
    FORN_TIPO            VARCHAR(2),            -- kind of creditor document (DESFOR.CODTIP)
    FORN_IDENT           VARCHAR(20),           -- creditor's CPF or CNPJ, digits only
    CODIF                INTEGER,               -- supplier code (DESFOR.CODIF)
    -- acts and budget changes
    NUMEROATO            VARCHAR(20),           -- act number as 'number/year', e.g. '15/2020'
    TIPOATO              VARCHAR(2),            -- kind of act
    ATO_DATA             DATE,                  -- date of the act
    DECRETO              VARCHAR(20),           -- decree number
    DECRETO_DATA         DATE,                  -- decree date
    DECRETO_TIPOALT      VARCHAR(2),            -- kind of budget change of the decree
    TIPO_ALTERACAO_LOA   VARCHAR(2),            -- kind of change of the budget law
    -- contracts and agreements
    CONTRATO             VARCHAR(20),           -- contract number
    NUMCONTRATO          VARCHAR(20),           -- contract number (newer column, read when CONTRATO is null)
    ANO_CONTRATO         VARCHAR(4),            -- contract year
    CONTRATO_TIPO        VARCHAR(2),            -- contract kind
    CONTRATO_XML         VARCHAR(20),           -- contract number as sent to the court
    CONTRATO_ADIT        VARCHAR(20),           -- contract amendment number
    CONTRATO_ADIT_ANO    VARCHAR(4),            -- contract amendment year
    CONVENIO             VARCHAR(20),           -- agreement number
    NUMCONV              VARCHAR(20),           -- agreement number (newer column)
    ANO_CONV             VARCHAR(4),            -- agreement year
    CONVENIO_TIPO        VARCHAR(2),            -- agreement kind
    CONVENIO_ADIT        VARCHAR(20),           -- agreement amendment number
    CONVENIO_ADIT_ANO    VARCHAR(4),            -- agreement amendment year
    -- transfers between units, counterpart
    ORGAORECEBEDOR       VARCHAR(10),           -- receiving budget unit
    ORGAOCONCESSOR       VARCHAR(10),           -- granting budget unit
    BALCOC               VARCHAR(21),           -- counterpart account
    NATCONTRAPARTIDA     VARCHAR(1),            -- nature of the counterpart: 'D' or 'C'
    -- debt, assets and works
    DIVIDA               VARCHAR(20),           -- debt code
    DIVIDACONSOLIDADA    VARCHAR(20),           -- consolidated-debt code
    CODDIVIDA_FUNDADA    VARCHAR(20),           -- funded-debt code
    DESALD               VARCHAR(20),           -- detail of the balance kept by some states' lists
    GRUPO_PAT            VARCHAR(10),           -- asset group
    CHAPA_PAT            VARCHAR(20),           -- asset tag number
    OBRA_NUMERO          VARCHAR(20),           -- public work number
    OBRA_ANO             VARCHAR(4),            -- public work year
    -- the court's own coding of the entry
    EVTCE                VARCHAR(10),           -- court event code
    HISTOTCE             VARCHAR(10),           -- court standard-history code
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);

-- The export reads an entry by its number, a period by date, and joins the
-- lines to the plan by account and to commitments by PKEMP.
CREATE INDEX IX_CONDIA_TCE_SEQ_TELMIR ON CONDIA_TCE (SEQ_TELMIR);

CREATE INDEX IX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);

CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);

CREATE INDEX IX_CONDIA_TCE_PKEMP ON CONDIA_TCE (PKEMP);

-- Line keys: a line stored with SEQUENCIA NULL or 0 takes the next value.
CREATE SEQUENCE GEN_CONDIA_TCE_ID;

-- Entry numbers for the court, taken by the Diário/Razão module and by the
-- renumbering of a period.
CREATE SEQUENCE GEN_CONPLA_TELMIR_ID;

SET TERM ^ ;

CREATE TRIGGER CONDIA_TCE_BI FOR CONDIA_TCE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.SEQUENCIA IS NULL OR NEW.SEQUENCIA = 0) THEN
        NEW.SEQUENCIA = NEXT VALUE FOR GEN_CONDIA_TCE_ID;
END^

SET TERM ; ^
