#pragma once
// What the two negotiation windows share about their contract: the choice through the contract
// locator (on "Manutenção", not changeable) and the holder's header labels.
class QLabel;
class QWidget;

namespace qrv::acordos {

// The contract chosen in TfrmLocalizaQuorvanel, shown modally over `pai`; 0 when none was chosen.
int EscolheContratoNegociado(QWidget* pai);

// The holder's name, telephones, address, district/city and the contract code into the labels.
void MostraTitularNegociado(int idContrato, QLabel* cliente, QLabel* telefone, QLabel* endereco, QLabel* bairroCidade,
                            QLabel* contrato);

}  // namespace qrv::acordos
