/*
 * Prints the paid invoices of one contract, found by the code the user types. A click or Enter
 * leads to btnVisualizaClick, which turns the code into idContrato, has MontaRelatorio copy the
 * invoices into m_extrato and then shows the preview. The steps depend on their order:
 * MontaRelatorio binds idContrato, and the report receives the m_extrato built in the same run.
 */
#include "reports/ufrmImpExtratoGeral.h"

#include "ui_ufrmImpExtratoGeral.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Teclas.h"
#include "records/cntFatura.h"
#include "reports/DadosDoExtrato.h"

#include <QLineEdit>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpExtratoGeral)

namespace {
constexpr int kOpExtratoGeral = 23030;
}  // namespace

TfrmImpExtratoGeral::TfrmImpExtratoGeral(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpExtratoGeral>()) {
    ui->setupUi(this);
    edtContrato = ui->edtContrato;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpExtratoGeral);
    edtContrato->installEventFilter(this);
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmImpExtratoGeral::~TfrmImpExtratoGeral() = default;

// Enter in the code field runs the same action as the button, under the same guard, because Qt
// does not support exceptions leaving an event handler. Returning true consumes the key; other
// events go on to the base window.
bool TfrmImpExtratoGeral::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtContrato && qrv::ui::ehEnter(evento)) {
        qrv::guarded([this] { btnVisualizaClick(); })();
        return true;
    }
    return TfrmSimples::eventFilter(objeto, evento);
}

void TfrmImpExtratoGeral::btnVisualizaClick() {
    const QString codigo = edtContrato->text().trimmed();
    if (codigo.isEmpty()) {
        MSG_OK(QStringLiteral("Informe um Contrato!"), true);
        edtContrato->setFocus();
        return;
    }
    // The code is bound as a number: a text that is no number finds no contract.
    bool numero = false;
    // A text such as "12a" leaves `numero` false, while "0012" gives 12 and finds contract 12.
    const qint64 cdContrato = codigo.toLongLong(&numero);
    // Zero stands for "no contract", both for a text that is no number and as the default handed
    // to Volte. A failed search therefore also forgets the contract of an earlier run.
    idContrato = numero ? Volte(QStringLiteral("SELECT idContrato FROM qrvContrato WHERE cdContrato = :cd"), QStringLiteral("idContrato"),
                                {{QStringLiteral("cd"), cdContrato}}, 0)
                              .toInt()
                        : 0;
    if (idContrato == 0) {
        MSG_OK(QString::fromUtf8("O Contrato informado NÃO existe! Informe um contrato válido."), true);
        edtContrato->setFocus();
        return;
    }
    // When the reading reports false, the preview is skipped.
    if (!qrv::janelas::LeRelatorio(this, [this](qrv::janelas::LeituraDoRelatorio& leitura) { MontaRelatorio(leitura); })) return;
    objLocal->CarregaRelatorio(QStringLiteral("Extrato.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Extrato"), m_extrato);
    qrv::report::showPreview(frxReport, this);
}

void TfrmImpExtratoGeral::MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura) {
    using namespace qrv::relatorios;
    // The analytic cash view holds every invoice with a payment date with the code of its contract
    // (unique); the paid ones are listed.
    qrv::db::Query q(DM->ADOConnection1);
    // The contract, the invoice and the branch are inner joins, so a row lacking one of them is
    // not listed; the holder and the address are left joins and may come empty. CX.Tipo is renamed
    // TipoFatura to stay apart from the report field "Tipo". Sorting by it first keeps each kind
    // of invoice together, and idFatura settles equal due dates.
    q.setSql(QStringLiteral("SELECT C.cdContrato, P.nmPessoa, E.nmLogradouro AS ruaCliente, C.nnEndereco AS nnCliente, "
                            "E.nmBairro AS bairroCliente, E.nmCidade AS cidadeCliente, E.sgEstado AS ufCliente, CX.cdReferencia, "
                            "FA.dtVencimento, CX.dtPago, CX.vlPago, CX.Tipo AS TipoFatura, ") +
             ColunasDoCliente() + QStringLiteral(", ") + ColunasDaFilial() +
             QStringLiteral(" FROM vwCaixaAnaliticoQuorvanel CX JOIN qrvContrato C ON C.cdContrato = CX.cdContrato "
                            "JOIN cntFatura FA ON FA.idFatura = CX.idFatura LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                            "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro JOIN tbgFilial FI ON FI.idFilial = C.idFilial") +
             JuncaoDaFilial() + JuncaoDoCliente() + QStringLiteral(" WHERE C.idContrato = :id AND ") +
             qrv::registros::faturas::FaturaRecebida(QStringLiteral("CX")) + QStringLiteral(" ORDER BY CX.Tipo, FA.dtVencimento, CX.idFatura"));
    q.bind(QStringLiteral("id"), idContrato);
    leitura.abre(q);
    // These names set the column order of the data set. NaOrdem receives the same list for each
    // row, so a new field needs both an entry here and a value in `linha`.
    const QStringList campos{"cdContrato", "nmPessoa", "CPF", "Tipo", "Endereco", "Bairro", "Cidade", "cdReferencia", "dtVencimento",
                             "dtPago", "vlPago", "TipoFatura", "Titulo", "nmRazaoSocial", "cdCNPJ", "nmLogradouro", "cdTelefones", "idFilial", "imagem2"};
    m_extrato = std::make_shared<qrv::report::MemoryDataSet>(campos);
    for (; !q.eof(); q.next()) {
        const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
        // The map starts with the branch's fields, and later inserts win: a key set again by the
        // client's data or by the lines below replaces the earlier value.
        QVariantMap linha = DadosDaFilial(q, FormaDoLogradouro::Cidade);
        linha.insert(DadosDoCliente(q));
        for (const char* campo : {"cdContrato", "nmPessoa", "cdReferencia", "TipoFatura"}) linha.insert(QLatin1String(campo), texto(campo));
        linha.insert(QStringLiteral("Endereco"), Junta(texto("ruaCliente"), QStringLiteral(" "), texto("nnCliente")));
        linha.insert(QStringLiteral("Bairro"), texto("bairroCliente"));
        linha.insert(QStringLiteral("Cidade"), Junta(texto("cidadeCliente"), QStringLiteral(" - "), texto("ufCliente")));
        linha.insert(QStringLiteral("dtVencimento"), DataDaLinha(q, QStringLiteral("dtVencimento")));
        linha.insert(QStringLiteral("dtPago"), DataDaLinha(q, QStringLiteral("dtPago")));
        // The amount is stored as text already in Brazilian format, not as a number.
        linha.insert(QStringLiteral("vlPago"), q.asMoney(QStringLiteral("vlPago")).toPtBr());
        m_extrato->addRow(NaOrdem(campos, linha));
    }
}
