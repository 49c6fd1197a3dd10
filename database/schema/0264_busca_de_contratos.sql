-- The contract register's searches by street and by district reach the contracts from the streets
-- found (the district's streets through ixLogradouroBairro); the other searches have their indexes
-- beside their tables (number, holder, CPF, plan contract, plot, attorney).
CREATE INDEX ixQrvContratoLogradouro ON qrvContrato (idLogradouro);
