#pragma once
// What the payment and debt statements share: the choice of the contract or sale through the
// invoice locator with the header it shows, and the columns every statement row carries of the
// branch (title, company, CNPJ, address, telephones) and of the customer (CPF or CNPJ). The branch
// is the alias FI, the customer P; address and company are left-joined, so a branch without them
// still prints with those fields empty.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QLabel;
class QWidget;
namespace qrv::db {
class Query;
}

namespace qrv::relatorios {

// The contract or sale chosen in the invoice locator (TfrmLocalizaQuorvanel).
struct EscolhaDoExtrato {
    bool manutencao = true;  // "Manutenção"; false for "Jazigo" and "Venda"
    int idContrato = 0;
    int idVenda = 0;
    QString tipo;            // "Manutenção", "Jazigo" or "Venda", for lblTipo
};

// The labels of a statement window's header.
struct CabecalhoDoExtrato {
    QLabel* contrato;
    QLabel* titular;
    QLabel* filial;
    QLabel* tipo;
};

// Opens the locator modally. Confirmed with a row chosen: the choice, its kind in the header's type
// label, and true. Otherwise the header is emptied (the keys held before stay) and false.
bool EscolheContratoOuVenda(EscolhaDoExtrato& escolha, const CabecalhoDoExtrato& cabecalho);

// A statement window opens at the top left corner of the main window's client area.
void MoveParaOCanto(QWidget* janela);

// The header of the chosen contract (maintenance) or sale: contract code, holder or buyer, branch,
// shown in the three labels (empty when there is no such row).
void MostraCabecalho(bool manutencao, int id, QLabel* contrato, QLabel* titular, QLabel* filial);

// How the branch's street line is written.
enum class FormaDoLogradouro {
    Bairro,  // street + ", " + number + " - " + district
    Cidade,  // street + ", " + number + " " + city + "-" + state (the general statement)
};

// Select columns of the branch FI, its company and its address (to follow other columns).
QString ColunasDaFilial();
// The joins they need, after FI is joined.
QString JuncaoDaFilial();
// Select columns of the customer's document, and their joins after P is joined.
QString ColunasDoCliente();
QString JuncaoDoCliente();

// The branch columns of the current row: Titulo, nmRazaoSocial, cdCNPJ, nmLogradouro, CidadeFilial
// (also as nmCidadeUF), cdTelefones, idFilial, and imagem2 (its logo; null when none).
QVariantMap DadosDaFilial(const qrv::db::Query& q, FormaDoLogradouro forma);
// The customer columns of the current row: CPF (the CPF of a natural person, else the CNPJ) and
// Tipo ("CPF" or "CNPJ").
QVariantMap DadosDoCliente(const qrv::db::Query& q);

// Text pieces of an address: "a - b" with the separator only when both are there.
QString Junta(const QString& a, const QString& separador, const QString& b);

// A row's values in the order of `campos` (absent names give null).
QVariantList NaOrdem(const QStringList& campos, const QVariantMap& valores);

// A date of the query as "dd/mm/yyyy" (empty when null).
QString DataDaLinha(const qrv::db::Query& q, const QString& campo);

// "ID" of the payment statement: "1" for branch 128, "2" for 149, "0" for any other or none.
QString IdDaFilial(int idFilial);

}  // namespace qrv::relatorios
