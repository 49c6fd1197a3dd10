-- Addresses: a tree of region > state > city > bairro > street, with optional districts of a city.
-- Every address elsewhere is a street key plus the owner's house number and complement.

-- Regions; flSistema marks a row fixed by the system (not altered nor deleted from the register).
CREATE TABLE tbgRegiao (
    idRegiao {{ID}},
    nmRegiao VARCHAR(100) NOT NULL,
    flSistema INTEGER NOT NULL DEFAULT 0
);

-- States; sgEstado is the "UF". idRegiao 0 when the state has no region.
CREATE TABLE tbgEstado (
    idEstado {{ID}},
    sgEstado VARCHAR(2) NOT NULL,
    nmEstado VARCHAR(40) NOT NULL,
    flHomologado INTEGER,
    idRegiao INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tbgCidade (
    idCidade {{ID}},
    nmCidade TEXT NOT NULL,
    idEstado INTEGER NOT NULL,
    flHomologado INTEGER
);
CREATE INDEX ixCidadeEstado ON tbgCidade (idEstado);

CREATE TABLE tbgBairro (
    idBairro {{ID}},
    nmBairro TEXT NOT NULL,
    idCidade INTEGER NOT NULL,
    flHomologado INTEGER
);
CREATE INDEX ixBairroCidade ON tbgBairro (idCidade);

CREATE TABLE tbgDistrito (
    idDistrito {{ID}},
    nmDistrito TEXT NOT NULL,
    idCidade INTEGER NOT NULL,
    flHomologado INTEGER
);
CREATE INDEX ixDistritoCidade ON tbgDistrito (idCidade);

-- Streets; the street type is the first word of the name. cdCEP is "99999-999" with the dash, or
-- the empty mask "     -   " when not informed.
CREATE TABLE tbgLogradouro (
    idLogradouro {{ID}},
    nmLogradouro TEXT NOT NULL,
    cdCEP VARCHAR(9) NOT NULL DEFAULT '     -   ',
    idBairro INTEGER,
    idDistrito INTEGER,
    flHomologado INTEGER,
    nmLoginAlteracao VARCHAR(50),
    dtAlteracao {{DATETIME}}
);
CREATE INDEX ixLogradouroBairro ON tbgLogradouro (idBairro);

-- One row per street with its whole address. CidadeDistrito and SiglaEstadoDistrito are the city
-- and state code of the street's district.
CREATE VIEW vwEndereco AS
SELECT L.idLogradouro, L.nmLogradouro, L.cdCEP, L.flHomologado,
       L.idBairro, B.nmBairro,
       C.idCidade, C.nmCidade,
       E.idEstado, E.nmEstado, E.sgEstado,
       R.idRegiao, R.nmRegiao,
       L.idDistrito, D.nmDistrito,
       CD.nmCidade AS CidadeDistrito, ED.sgEstado AS SiglaEstadoDistrito
  FROM tbgLogradouro L
  LEFT JOIN tbgBairro B ON B.idBairro = L.idBairro
  LEFT JOIN tbgCidade C ON C.idCidade = B.idCidade
  LEFT JOIN tbgEstado E ON E.idEstado = C.idEstado
  LEFT JOIN tbgRegiao R ON R.idRegiao = E.idRegiao
  LEFT JOIN tbgDistrito D ON D.idDistrito = L.idDistrito
  LEFT JOIN tbgCidade CD ON CD.idCidade = D.idCidade
  LEFT JOIN tbgEstado ED ON ED.idEstado = CD.idEstado;
