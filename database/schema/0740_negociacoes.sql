-- What a negotiation keeps besides its new invoice: when and by whom it was made, for which
-- contract, the justification, the amount of the folded installments before the discount and the
-- discount itself. The replaced installments are the rows of qrvFaturaNegociacao.
ALTER TABLE qrvNegociacao ADD COLUMN dtNegociacao {{DATETIME}};
ALTER TABLE qrvNegociacao ADD COLUMN idUsuario INTEGER;
ALTER TABLE qrvNegociacao ADD COLUMN idContrato INTEGER;
ALTER TABLE qrvNegociacao ADD COLUMN dsObservacao VARCHAR(250);
ALTER TABLE qrvNegociacao ADD COLUMN vlNegociacao NUMERIC(19,4);
ALTER TABLE qrvNegociacao ADD COLUMN vlDesconto NUMERIC(19,4);
CREATE INDEX ixQrvNegociacaoContrato ON qrvNegociacao (idContrato, dtNegociacao);
CREATE INDEX ixQrvNegociacaoFaturaNova ON qrvNegociacao (idFaturaNova);
CREATE INDEX ixQrvFaturaNegociacao ON qrvFaturaNegociacao (idNegociacao);
