-- Entity database QURM<ano>.FDB: the XML store, where the module keeps data
-- packets by file name.
CREATE TABLE XMLFORFILES (
    NOMEARQUIVO       VARCHAR(120) NOT NULL,  -- upper-cased file name, without folder
    ARQUIVO           BLOB SUB_TYPE 0,        -- the file's bytes
    CONSTRAINT PK_XMLFORFILES PRIMARY KEY (NOMEARQUIVO)
);
