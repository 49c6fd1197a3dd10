-- A payment form is offered as a payment type at most once.
CREATE UNIQUE INDEX uqTipoPagamentoForma ON qrvTipoPagamento (idFormaPagamento);
