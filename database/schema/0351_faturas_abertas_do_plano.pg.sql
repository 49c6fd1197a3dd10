-- The plan system's count of a plan contract's overdue fees, as this program reads it: one row per
-- plan contract, the fees unpaid and due before today (QtdVencidas) and those whose reference month
-- is already over (QtdVencidaCompetencia).
CREATE VIEW vwQtdFaturaAbertaContrato AS
SELECT C.idContrato, C.dtAdesao,
       (SELECT COUNT(*) FROM cntFatura F WHERE F.idContrato = C.idContrato AND F.flExcluida = 0 AND F.dtPago IS NULL
           AND F.idTipoFatura IN (2, 14) AND F.dtVencimento < CAST(GETDATE() AS DATE)) AS QtdVencidas,
       (SELECT COUNT(*) FROM cntFatura F WHERE F.idContrato = C.idContrato AND F.flExcluida = 0 AND F.dtPago IS NULL
           AND F.idTipoFatura IN (2, 14)
           AND substr(F.cdReferencia, 4, 4) || substr(F.cdReferencia, 1, 2) < to_char(GETDATE(), 'YYYYMM')) AS QtdVencidaCompetencia
  FROM cntContrato C;

-- The inactivation limits were written at fixed keys: new parameters are numbered after them.
SELECT setval(pg_get_serial_sequence('cntparametro', 'idparametro'),
              GREATEST((SELECT MAX(idParametro) FROM cntParametro), 1));
