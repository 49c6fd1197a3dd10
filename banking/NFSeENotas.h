#pragma once
// Electronic service invoices (NFSe) through the eNotas gateway (JSON over HTTPS): the request records,
// the listing of the paid maintenance installments of a competence, the emission of one invoice, and
// the status, cancellation and PDF of an emitted one. The gateway's address and API key are settings
// (app/ConfiguracaoDaRede.h); the key never reaches a file or a message. Replies are read as the UTF-8
// JSON the gateway sends, so its messages keep their accents.
//
// One invoice per installment and competence: the row of fisNFSe is written ('Enviando') in its own
// transaction before the request goes out, so a second workstation or a second run cannot send it
// again; the gateway's acceptance completes it, a refusal (4xx) deletes it. A row left 'Enviando' (no
// answer, 5xx, a failure after the acceptance) keeps the installment out of the listing, and its
// status is asked of the gateway by its external id from the list of invoices.
#include "platform/core/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

namespace qrv::db {
class Connection;
}

namespace qrv::boleto {

struct TEndereco {
    QString pais = QStringLiteral("Brasil");
    QString uf, cidade, logradouro, numero, complemento, bairro, cep;
};

struct TCliente {
    TEndereco endereco;
    QString tipoPessoa = QStringLiteral("F");
    QString nome, email, cpfCnpj, inscricaoMunicipal, inscricaoEstadual, telefone;
};

struct TServico {
    QString descricao;
    bool issRetidoFonte = false;
    Money valorCofins, valorCsll, valorInss, valorIr, valorPis;
    Money aliquotaIss;
};

struct TNFSe {
    QString idExterno;
    QString ambienteEmissao = QStringLiteral("Producao");
    QDateTime dataCompetencia;  // not set: written as null
    bool enviarPorEmail = false;
    TCliente cliente;
    TServico servico;
    Money valorTotal;
    QString observacoes;

    // The request's JSON text, members in the order above; money as numbers with up to four decimals.
    QByteArray ToJson() const;
};

// One listed installment, with the issuer of its own branch.
struct TFaturaManutencao {
    int idFatura = 0;
    int idContrato = 0;
    QString cdContrato, nmTitular, dsEmail, cdCPF, nrTelefone, nmPlanoManutencao, cdReferencia;
    Money vlNota;
    int idFilial = 0;
    QString nmFilial;
    bool flPessoaFisica = true;
    QString idEmpresaENotas;
    Money vlAliquotaISS;
    QString sgEstado, nmCidade, nmLogradouro, nnEndereco, dsComplementoEndereco, dsPontoRefEndereco, nmBairro, cdCEP;
};

// The paid maintenance installments due in the competence ("MM/AAAA") on the days `diaDe`..`diaAte` of
// the ticked branches, by contract code; without those that have an invoice of the competence that is
// not cancelled (being sent, emitted, or of any status but "Cancelada").
std::vector<TFaturaManutencao> ListaParcelasNFSe(qrv::db::Connection& con, const QString& competencia,
                                                 const QList<int>& filiais, int diaDe, int diaAte);

// The request of one installment; `idExterno` from the sequence of external ids.
TNFSe MontaNFSe(const TFaturaManutencao& f, const QString& idExterno, bool enviarPorEmail);
// The next external id (one row of fisIdExternoNFSe).
int ProximoIdExterno(qrv::db::Connection& con);

// A gateway answer.
struct RespostaENotas {
    long status = 0;
    QByteArray corpo;
};
// One request to the gateway: `caminho` after the base address, JSON body for POST.
RespostaENotas RequisicaoENotas(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo = {});

enum class ResultadoDaEmissao { Emitida, Recusada, SemEfeito };
struct Emissao {
    ResultadoDaEmissao resultado = ResultadoDaEmissao::SemEfeito;
    QString json;  // the request sent
};
// Reserves the row, sends the request and records the answer for the logged-in user. Refusals (400,
// 401, 403, 500) give Recusada; another status SemEfeito; failures of the network or the database
// throw (the reservation then stays unless the gateway refused). `antesDeEnviar` sees the JSON text.
Emissao EmiteNFSe(const TFaturaManutencao& f, const QString& competencia, bool enviarPorEmail, const QDateTime& dtEmissao,
                  const std::function<void(const QByteArray&)>& antesDeEnviar = {});

// The marks of the invoice list: none, working, pending authorisation, done, failed.
enum class MarcaDaNota { Nenhuma = -1, Trabalhando = 0, Pendente = 1, Concluida = 2, Falhou = 3 };
struct ResultadoDaNota {
    MarcaDaNota marca = MarcaDaNota::Nenhuma;
    QString texto;  // the list's "Status" text; empty: unchanged
};

// An emitted invoice as the list keeps it.
struct TNota {
    int idNFSe = 0;
    int idExterno = 0;
    QString cdNFSe;
    int idContratoPlano = 0;
    QString idEmpresaENotas;
};

// The mark of a gateway status.
MarcaDaNota MarcaDoStatus(const QString& status);
// Status, cancellation and PDF of one invoice; the database is updated as the answer says.
ResultadoDaNota ConsultaStatusNFSe(const TNota& nota);
ResultadoDaNota CancelaNFSe(const TNota& nota);
// Saves the PDF as <pasta>/<digits of cdNFSe>.pdf, replacing it.
ResultadoDaNota BaixaPDFNFSe(const TNota& nota, const QString& pasta);
// The PDF's file name of an invoice code: its digits and ".pdf"; empty when it has none.
QString NomeDoPDF(const QString& cdNFSe);

}  // namespace qrv::boleto
