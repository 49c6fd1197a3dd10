-- The collection areas of a branch, each made of districts: a contract lies in the area of its
-- address's district within its branch, a sale in the area of its own address's district within the
-- sale's branch (none when the district belongs to no area of that branch).
CREATE TABLE cntArea (
  idArea {{ID}},
  nmArea VARCHAR(100) NOT NULL,
  idFilial INTEGER NOT NULL
);
CREATE INDEX ixCntAreaFilial ON cntArea (idFilial);
CREATE TABLE cntAreaBairro (
  idArea INTEGER NOT NULL,
  idBairro INTEGER NOT NULL
);
CREATE UNIQUE INDEX uxCntAreaBairro ON cntAreaBairro (idBairro, idArea);

CREATE VIEW vwAreaContratoResideQuorvanel AS
SELECT C.idContrato, MIN(A.idArea) AS idArea, MIN(A.nmArea) AS nmArea
  FROM qrvContrato C
  JOIN tbgLogradouro L ON L.idLogradouro = C.idLogradouro
  JOIN cntAreaBairro AB ON AB.idBairro = L.idBairro
  JOIN cntArea A ON A.idArea = AB.idArea AND A.idFilial = C.idFilial
 GROUP BY C.idContrato;

CREATE VIEW vwAreaVendaQuorvanel AS
SELECT V.idVenda, MIN(A.idArea) AS idArea, MIN(A.nmArea) AS nmArea
  FROM qrvVenda V
  JOIN tbgLogradouro L ON L.idLogradouro = V.idLogradouro
  JOIN cntAreaBairro AB ON AB.idBairro = L.idBairro
  JOIN cntArea A ON A.idArea = AB.idArea AND A.idFilial = V.idFilial
 GROUP BY V.idVenda;
