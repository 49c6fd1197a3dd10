-- The audit of paid invoices: the occurrences an auditor flags on an invoice, and the paid invoices
-- with their write-off and audit data.

-- An invoice counts as flagged with an occurrence while at least one row names it.
CREATE TABLE audFaturaOcorrencia (
  idFaturaOcorrencia {{ID}},
  idFatura INTEGER NOT NULL REFERENCES cntFatura (idFatura),
  dsMotivo VARCHAR(250)
);
CREATE INDEX ixAudFaturaOcorrenciaFatura ON audFaturaOcorrencia (idFatura);

-- vwFaturasQuorvanel: every invoice with a payment date, with the code of its contract (booklet
-- installments and the maintenance invoices created on a concession contract) or of its sale (sale
-- installments), its customer, the contract's maintenance plan, who wrote it off where, and who
-- audited it. The invoice's own state columns (flExcluida, dtPago, idFatura) are kept so that the
-- readers apply the paid-invoice rule themselves.
CREATE VIEW vwFaturasQuorvanel AS
SELECT F.idFatura, F.idTipoFatura, F.flExcluida, F.cdReferencia, F.vlFatura, F.dtVencimento, F.dtPago, F.vlPago,
       F.dtAuditada, F.idUsuarioAudita, UA.nmUsuario AS nmUsuarioAudita,
       F.idPessoaBaixa, UB.nmLogin, F.idFilialBaixa, FB.idFilialAdministrativa AS idFilialAdmBaixa,
       CASE WHEN V.idVenda IS NOT NULL THEN V.cdVenda ELSE C.cdContrato END AS codigo,
       CASE WHEN V.idVenda IS NOT NULL THEN PV.nmPessoa ELSE PC.nmPessoa END AS nmPessoa,
       PM.nmPlanoManutencao
FROM cntFatura F
LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura
LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne
LEFT JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura AND F.idTipoFatura IN (11, 12)
LEFT JOIN qrvVenda V ON V.idVenda = FV.idVenda
LEFT JOIN qrvContrato C ON C.idContrato = COALESCE(CA.idContrato, V.idContrato,
                                                   CASE WHEN F.idTipoFatura = 10 THEN F.idContrato END)
LEFT JOIN tbgPessoa PC ON PC.idPessoa = C.idPessoa
LEFT JOIN tbgPessoa PV ON PV.idPessoa = V.idPessoaCompra
LEFT JOIN qrvPlanoManutencao PM ON PM.idPlanoManutencao = C.idPlanoManutencao
LEFT JOIN segUsuario UB ON UB.idPessoa = F.idPessoaBaixa
LEFT JOIN vwUsuario UA ON UA.idUsuario = F.idUsuarioAudita
LEFT JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa
WHERE F.dtPago IS NOT NULL;
