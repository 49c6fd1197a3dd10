/*
 * Lists recorded service invoices by emission date, competence and contract, and runs a status
 * query, a cancellation or a PDF download on the ticked ones. btnVisualizarClick checks the
 * filters, then MontaLista reads them again, queries the database and fills lsvNotas and m_notas
 * in step, so a row's position is also the index of its invoice. The three actions share Executa,
 * which passes each ticked invoice to a function and writes the outcome back as an icon and a
 * status text. Sorting or removing rows without m_notas would act on the wrong invoice.
 */
#include "banking/ufrmConsultarNFSeQuorvanel.h"

#include "ui_ufrmConsultarNFSeQuorvanel.h"

#include "app/GeralArquivos.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmConsultarNFSeQuorvanel)

namespace {

constexpr int kPapelDaMarcaDaNota = Qt::UserRole + 2;
constexpr int kColunaDoStatusDaNota = 5;

void colocaPainelDasNotas(QWidget* pagina, QWidget* painel) {
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(painel);
}

bool temDigitosNaNota(const QString& texto) {
    for (const QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

// The date typed in `edt`, or an invalid date when the field has no digits; false for a wrong date.
bool dataDoFiltroDaNota(const QLineEdit* edt, QDate& data) {
    // Reset first, so a caller that ignores the result gets an invalid date, not a leftover, when
    // ValidaData refuses the text.
    data = QDate();
    // Looks for digits instead of empty text, so a field holding only separators also counts as no
    // filter.
    if (!temDigitosNaNota(edt->text())) return true;
    if (!ValidaData(edt->text(), true)) return false;
    data = QDate::fromString(edt->text(), QStringLiteral("dd/MM/yyyy"));
    return data.isValid();
}

}  // namespace

TfrmConsultarNFSeQuorvanel::TfrmConsultarNFSeQuorvanel(QWidget* parent)
    : TfrmImpPAI(parent), ui(std::make_unique<Ui::TfrmConsultarNFSeQuorvanel>()) {
    // Serves only as the target of setupUi and dies when the constructor ends. Both panels must be
    // moved to the base window's pages before that, or they would be destroyed with it and the
    // pointers kept below would dangle.
    QWidget formulario;
    ui->setupUi(&formulario);
    colocaPainelDasNotas(pnlFiltros, ui->pnlFiltrosNotas);
    colocaPainelDasNotas(pnlDados, ui->pnlDadosNotas);
    setWindowTitle(formulario.windowTitle());
    lblTitulo->setText(QStringLiteral("Consulta de NFSe"));
    edtEmissaoDe = ui->edtEmissaoDe;
    edtEmissaoAte = ui->edtEmissaoAte;
    edtCompetencia = ui->edtCompetencia;
    edtContrato = ui->edtContrato;
    btnLocalizaContrato = ui->btnLocalizaContrato;
    lsvNotas = ui->lsvNotas;
    chkMarcarTodas = ui->chkMarcarTodas;
    pbProgressoNotas = ui->pbProgressoNotas;
    btnConsultarStatus = ui->btnConsultarStatus;
    btnBaixarPDF = ui->btnBaixarPDF;
    btnCancelarNotas = ui->btnCancelarNotas;
    lsvNotas->setColumnWidth(0, 90);
    lsvNotas->setColumnWidth(1, 250);
    lsvNotas->setColumnWidth(2, 90);
    lsvNotas->setColumnWidth(3, 140);
    lsvNotas->setColumnWidth(4, 150);
    connect(chkMarcarTodas, &QCheckBox::toggled, this, qrv::guarded([this](bool marcar) {
                for (int i = 0; i < lsvNotas->topLevelItemCount(); ++i)
                    lsvNotas->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
            }));
    connect(btnLocalizaContrato, &QToolButton::clicked, this, qrv::guarded([this] { btnLocalizaContratoClick(); }));
    connect(btnConsultarStatus, &QPushButton::clicked, this, qrv::guarded([this] { btnConsultarStatusClick(); }));
    connect(btnCancelarNotas, &QPushButton::clicked, this, qrv::guarded([this] { btnCancelarNotasClick(); }));
    connect(btnBaixarPDF, &QPushButton::clicked, this, qrv::guarded([this] { btnBaixarPDFClick(); }));
    for (QPushButton* b : {btnConsultarStatus, btnBaixarPDF, btnCancelarNotas})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 32);
    pbProgressoNotas->setVisible(false);
    resize(980, 560);
}

TfrmConsultarNFSeQuorvanel::~TfrmConsultarNFSeQuorvanel() = default;

void TfrmConsultarNFSeQuorvanel::FormShow() {
    TfrmImpPAI::FormShow();
    const QString hoje = DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    edtEmissaoDe->setText(hoje);
    edtEmissaoAte->setText(hoje);
    edtEmissaoDe->setFocus();
}

void TfrmConsultarNFSeQuorvanel::btnVisualizarClick() {
    QDate de, ate;
    for (QLineEdit* edt : {edtEmissaoDe, edtEmissaoAte}) {
        if (!dataDoFiltroDaNota(edt, edt == edtEmissaoDe ? de : ate)) {
            MSG_OK(QStringLiteral("A data digitada é inválida"));
            edt->setFocus();
            return;
        }
    }
    // A competence has no day, so "01/" is put in front to test it as a date: "05/2024" is checked
    // as "01/05/2024".
    if (temDigitosNaNota(edtCompetencia->text()) && !ValidaData(QStringLiteral("01/") + edtCompetencia->text(), true)) {
        MSG_OK(QStringLiteral("A data digitada é inválida"));
        edtCompetencia->setFocus();
        return;
    }
    const QString contrato = edtContrato->text().trimmed();
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    // Together the two contract checks let through only an empty field or plain digits: "12A"
    // fails here and "abc" fails in the next one. MontaLista counts on that when it converts the
    // text to a number.
    if (temDigitosNaNota(contrato) && !soDigitos.match(contrato).hasMatch()) {
        MSG_OK(QStringLiteral("O contrato digitado é inválido."));
        edtContrato->setFocus();
        return;
    }
    if (!contrato.isEmpty() && !temDigitosNaNota(contrato)) {
        MSG_OK(QStringLiteral("O contrato digitado é inválido."));
        edtContrato->setFocus();
        return;
    }
    for (QPushButton* b : {btnConsultarStatus, btnBaixarPDF, btnCancelarNotas}) b->setEnabled(true);
    MontaLista();
    TfrmImpPAI::btnVisualizarClick();
}

void TfrmConsultarNFSeQuorvanel::btnLocalizaContratoClick() {
    // The field filters the cemetery contract's code, so its finder is the cemetery contracts' one.
    const TClasseJanela* classe = RegistroDeJanelas::procura(QStringLiteral("TfrmLocalizaContratoQuorv"));
    if (!classe) return;
    // Owns the finder until the function ends, since its query is read after the dialog has
    // closed.
    std::unique_ptr<TfrmSimples> janela(classe->cria());
    auto* localiza = dynamic_cast<TfrmLocalizaNaConsulta*>(janela.get());
    // The cast gives null if the class registered under that name is not a finder. In that case,
    // and when the dialog is dismissed or has no row to offer, the filter stays as it was.
    if (!localiza || qrv::ui::dialogos().executaModal(*localiza) != qrv::ui::mrOk || !localiza->qry.isOpen() ||
        localiza->qry.isEmpty())
        return;
    edtContrato->setText(localiza->qry.asString(QStringLiteral("cdContrato")).trimmed());
    edtContrato->setFocus();
}

void TfrmConsultarNFSeQuorvanel::MontaLista() {
    QDate de, ate;
    // The results are ignored because btnVisualizarClick has already checked the fields. Other
    // callers need the same checks first, as a refused date here just adds no condition.
    dataDoFiltroDaNota(edtEmissaoDe, de);
    dataDoFiltroDaNota(edtEmissaoAte, ate);
    qrv::db::Query q(DM->ADOConnection1);
    // The inner joins leave out an invoice whose cemetery contract, person or branch is not found.
    // FE is the branch that F names in idFilialNFSe, and the eNotas company id comes from it, not
    // from F. "WHERE 1 = 1" lets each filter below begin with AND.
    q.add(QStringLiteral(
        "SELECT N.idNFSe, N.idExterno, N.cdNFSe, N.cdCompetencia, N.dtEmissao, N.idContratoPlano, N.idFilial, N.dsServicos, "
        "N.vlServicos, N.dsStatusNota, C.cdContrato, P.nmPessoa, F.nmFilial, FE.idEmpresaENotas FROM fisNFSe N "
        "INNER JOIN qrvContrato C ON C.idContrato = N.idContratoQuorvanelManutencao "
        "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
        "INNER JOIN tbgFilial F ON F.idFilial = N.idFilial "
        "INNER JOIN tbgFilial FE ON FE.idFilial = F.idFilialNFSe WHERE 1 = 1"));
    if (de.isValid()) q.add(QStringLiteral(" AND N.dtEmissao >= :de")).bind(QStringLiteral("de"), QDateTime(de, QTime(0, 0)));
    // The upper bound is midnight of the day after, exclusive, so emissions at any hour of the
    // last day count: up to 31/05/2024 becomes earlier than 01/06/2024 00:00.
    if (ate.isValid())
        q.add(QStringLiteral(" AND N.dtEmissao < :ate")).bind(QStringLiteral("ate"), QDateTime(ate.addDays(1), QTime(0, 0)));
    if (temDigitosNaNota(edtCompetencia->text()))
        q.add(QStringLiteral(" AND N.cdCompetencia = :comp")).bind(QStringLiteral("comp"), edtCompetencia->text().trimmed());
    if (temDigitosNaNota(edtContrato->text()))
        q.add(QStringLiteral(" AND C.cdContrato = :contrato"))
            .bind(QStringLiteral("contrato"), edtContrato->text().trimmed().toLongLong());
    q.add(QStringLiteral(" ORDER BY N.dtEmissao, N.idNFSe"));
    objLocal->SalvaTextoSQL(q, QStringLiteral("Consulta NFSe.sql"));
    q.open();
    // Cleared only after the query has opened, so a failure there keeps the previous rows and
    // their invoices together.
    lsvNotas->clear();
    m_notas.clear();
    chkMarcarTodas->setChecked(false);
    for (; !q.eof(); q.next()) {
        // The values are given by position, so this order has to follow the declaration of TNota.
        m_notas.push_back({q.asInteger(QStringLiteral("idNFSe")), q.asInteger(QStringLiteral("idExterno")),
                           q.asString(QStringLiteral("cdNFSe")).trimmed(), q.asInteger(QStringLiteral("idContratoPlano")),
                           q.asString(QStringLiteral("idEmpresaENotas")).trimmed()});
        auto* item = new QTreeWidgetItem(
            lsvNotas, {q.asString(QStringLiteral("cdContrato")), q.asString(QStringLiteral("nmPessoa")),
                       q.asString(QStringLiteral("cdCompetencia")),
                       q.asDateTime(QStringLiteral("dtEmissao")).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                       q.asString(QStringLiteral("nmFilial")), QStringLiteral(" ")});
        item->setCheckState(0, Qt::Unchecked);
        // Set explicitly because an absent value would read as 0 in Marca, which stands for a row
        // being worked on.
        item->setData(0, kPapelDaMarcaDaNota, -1);
    }
}

int TfrmConsultarNFSeQuorvanel::Marca(const QTreeWidgetItem* item) { return item->data(0, kPapelDaMarcaDaNota).toInt(); }

void TfrmConsultarNFSeQuorvanel::MarcaLinha(QTreeWidgetItem* item, int marca) {
    // Indexed by the mark, 0 to 3; a higher mark would read past the end, while -1 clears the
    // icon.
    static const QStyle::StandardPixmap figuras[] = {QStyle::SP_ArrowRight, QStyle::SP_MessageBoxInformation,
                                                     QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxCritical};
    item->setData(0, kPapelDaMarcaDaNota, marca);
    item->setIcon(0, marca >= 0 ? style()->standardIcon(figuras[marca]) : QIcon());
    lsvNotas->repaint();
}

void TfrmConsultarNFSeQuorvanel::Executa(QPushButton* botao, const QString& nenhuma, const QString& legenda,
                                         const std::function<qrv::boleto::ResultadoDaNota(const qrv::boleto::TNota&)>& acao) {
    // Taken once before the loop as pointers to the list's items, so the list must not be rebuilt
    // while an action runs.
    const QList<QTreeWidgetItem*> marcadas = qrv::ui::marcados(*lsvNotas);
    if (marcadas.isEmpty()) {
        MSG_OK(nenhuma, true);
        return;
    }
    const QString original = botao->text();
    botao->setEnabled(false);
    botao->setText(legenda);
    // Runs on every way out from here, a throw included. It captures by reference, which holds
    // because original and botao are declared earlier and outlive it.
    const auto restaura = qScopeGuard([&] {
        pbProgressoNotas->setVisible(false);
        botao->setEnabled(true);
        botao->setText(original);
    });
    pbProgressoNotas->setRange(0, static_cast<int>(marcadas.size()));
    pbProgressoNotas->setValue(0);
    pbProgressoNotas->setVisible(true);
    for (QTreeWidgetItem* item : marcadas) {
        MarcaLinha(item, 0);
        lsvNotas->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        qrv::boleto::ResultadoDaNota r;
        // A failure is turned into a result for its own row, so the remaining ticked invoices are
        // still handled.
        try {
            r = acao(Nota(lsvNotas->indexOfTopLevelItem(item)));
        } catch (const std::exception& e) {
            r = {qrv::boleto::MarcaDaNota::Falhou, QStringLiteral("Erro: ") + QString::fromUtf8(e.what())};
            MSG_OK(r.texto, true);
        }
        // With Nenhuma the row keeps the working arrow set above, and an empty text leaves the
        // earlier status in place.
        if (r.marca != qrv::boleto::MarcaDaNota::Nenhuma) MarcaLinha(item, static_cast<int>(r.marca));
        if (!r.texto.isEmpty()) item->setText(kColunaDoStatusDaNota, r.texto);
        pbProgressoNotas->setValue(pbProgressoNotas->value() + 1);
    }
    MSG_OK(QStringLiteral("Operação concluída!"));
}

void TfrmConsultarNFSeQuorvanel::btnConsultarStatusClick() {
    Executa(btnConsultarStatus, QStringLiteral("Marque uma ou mais notas para consultar."), QStringLiteral("Consultando..."),
            &qrv::boleto::ConsultaStatusNFSe);
}

void TfrmConsultarNFSeQuorvanel::btnCancelarNotasClick() {
    // Checked before the question, so the user is not asked to confirm the cancellation of
    // nothing; Executa makes the same test for callers that do not.
    if (qrv::ui::marcados(*lsvNotas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque uma ou mais notas para cancelar."), true);
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Confirma o cancelamento das notas marcadas?"), true) != qrv::ui::mrYes) return;
    Executa(btnCancelarNotas, QStringLiteral("Marque uma ou mais notas para cancelar."), QStringLiteral("Cancelando..."),
            &qrv::boleto::CancelaNFSe);
}

void TfrmConsultarNFSeQuorvanel::btnBaixarPDFClick() {
    if (qrv::ui::marcados(*lsvNotas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque uma ou mais notas para baixar o pdf."), true);
        return;
    }
    QString pasta;
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta"), QString(), pasta) || pasta.trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("É necessário selecionar a pasta onde os arquivos pdf serão salvos."), true);
        return;
    }
    // The lambda adapts BaixaPDFNFSe, which also needs the folder, to the one-argument form that
    // Executa expects.
    Executa(btnBaixarPDF, QStringLiteral("Marque uma ou mais notas para baixar o pdf."), QStringLiteral("Baixando..."),
            [pasta](const qrv::boleto::TNota& nota) { return qrv::boleto::BaixaPDFNFSe(nota, pasta); });
}
