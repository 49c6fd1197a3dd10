/*
 * Writes off the ticked open invoices at a typed date, in the name of a chosen user and branch.
 * MontaFaturas keeps each invoice's listed value on its row; btnBaixarClick pairs that value with
 * the row's key in a TFatura, which then feeds the documents dialog, the spreading of payments and
 * the write-off itself. BaixaFatura compares the value with what the database gives at that
 * moment, so the clerk pays only what was on screen. After an attempt the list is read again,
 * whether or not anything was written.
 */
#include "billing/ufrmBaixaRetroativaQuorv.h"

#include "ui_ufrmBaixaRetroativaQuorv.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmDocumentosDaBaixa.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

QRV_REGISTRA_JANELA(TfrmBaixaRetroativaQuorv)

using qrv::faturas::DocumentoDaBaixa;
using qrv::faturas::TFatura;
using qrv::faturas::TPagamento;

namespace {
// Where a row keeps its TFatura's value (the key is the row's key).
constexpr int kPapelDoValorDaFatura = Qt::UserRole + 1;
}  // namespace

TfrmBaixaRetroativaQuorv::TfrmBaixaRetroativaQuorv(QWidget* parent)
    : TfrmCorrecaoDeFaturasPai(parent), ui(std::make_unique<Ui::TfrmBaixaRetroativaQuorv>()) {
    ui->setupUi(this);
    Liga(ui->LsvFaturas, ui->ChbMarcaDesmarcaTodos, ui->BtnOutroContrato, ui->lblContrato, ui->lblTitular, ui->lblFilial);
    CmbUsuario = ui->CmbUsuario;
    cbbFilial = ui->cbbFilial;
    EdtDtBaixa = ui->EdtDtBaixa;
    chkBaixaDocumentoRetroativo = ui->chkBaixaDocumentoRetroativo;
    btnBaixar = ui->btnBaixar;
    m_nadaGravado = QStringLiteral("NENHUMA FATURA FOI BAIXADA!");
    // Unlike activated, currentIndexChanged also fires when code moves the combo, so resetting the
    // user in btnBaixarClick passes through CmbUsuarioChange as well.
    connect(CmbUsuario, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { CmbUsuarioChange(); }));
    connect(btnBaixar, &QPushButton::clicked, this, qrv::guarded([this] { btnBaixarClick(); }));
}

TfrmBaixaRetroativaQuorv::~TfrmBaixaRetroativaQuorv() = default;

void TfrmBaixaRetroativaQuorv::FormShow() {
    // The choices are filled before "Outro Contrato" of the base show puts them on their first items.
    EdtDtBaixa->setText(qrv::formataDataHora(DataServidor(), QStringLiteral("dd/MM/yyyy")));
    // COALESCE is needed because joining a NULL name with || would make the whole caption NULL,
    // login included.
    MontaCbbDaConsulta(CmbUsuario,
                       QStringLiteral("SELECT idUsuario, TRIM(nmLogin) || ' - ' || TRIM(COALESCE(nmUsuario, '')) AS Nome "
                                      "FROM vwUsuario ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmLogin")),
                       QStringLiteral("idUsuario"), QStringLiteral("Nome"), QStringLiteral("-- ESCOLHA UM USUÁRIO --"), 0);
    MontaCbbDaConsulta(cbbFilial,
                       QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("-- ESCOLHA UMA FILIAL --"), 0);
    TfrmCorrecaoDeFaturasPai::FormShow();
}

void TfrmBaixaRetroativaQuorv::DepoisDeOutroContrato() {
    CmbUsuario->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the combo already stands on 0,
    // and the branch has to be reset in that case too.
    CmbUsuarioChange();
    EdtDtBaixa->clear();
}

// Proposes the chosen user's own branch. It is only a default: the branch combo can still be
// changed before the write-off.
void TfrmBaixaRetroativaQuorv::CmbUsuarioChange() {
    const int usuario = CbbChave(CmbUsuario);
    if (usuario <= 0) {
        cbbFilial->setCurrentIndex(0);
        return;
    }
    const QVariant filial = Volte(QStringLiteral("SELECT idFilial FROM segUsuario WHERE idPessoa = :u"),
                                  QStringLiteral("idFilial"), {{QStringLiteral("u"), usuario}});
    // A missing or null branch is looked up as key 0. If the index ends at 0 or below,
    // btnBaixarClick refuses to go on until a branch is picked.
    const int indice = CbbIndiceDoObjeto(cbbFilial, filial.isNull() ? 0 : filial.toInt());
    cbbFilial->setCurrentIndex(indice);
}

void TfrmBaixaRetroativaQuorv::MontaFaturas() {
    qryFaturas.clear();
    qryFaturas.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, F.vlPago, F.idAcordo"));
    // The text supplied here has to end inside a WHERE, since the next piece starts with AND.
    // BaixaFatura builds its check from the same source, which is what makes the two values
    // comparable.
    qryFaturas.add(OrigemDasFaturas(qryFaturas));
    qryFaturas.add(QStringLiteral("AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")));
    // The key breaks ties between invoices due on the same day, so their order stays the same from
    // one reading to the next.
    qryFaturas.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    objLocal->SalvaTextoSQL(qryFaturas, QStringLiteral("BaixaRetroativa.sql"));
    qryFaturas.open();
    LimpaFaturas();
    for (; !qryFaturas.eof(); qryFaturas.next()) {
        QTreeWidgetItem* linha = AdicionaFatura(qryFaturas);
        // The value is kept as Money rather than read back from the displayed text, because
        // BaixaFatura compares it for exact equality.
        linha->setData(0, kPapelDoValorDaFatura, QVariant::fromValue(qryFaturas.asMoney(QStringLiteral("vlFatura"))));
    }
}

bool TfrmBaixaRetroativaQuorv::BaixaDocumentos(const std::vector<TFatura>& faturas, std::vector<DocumentoDaBaixa>& documentos) {
    // With the box unticked there is nothing to collect: the write-off goes on and `documentos`
    // stays empty.
    if (!chkBaixaDocumentoRetroativo->isChecked()) return true;
    qrv::Money total;
    // The dialog receives the sum of the listed values: invoices of 80,00 and 45,50 open it with a
    // total of 125,50.
    for (const TFatura& f : faturas) total += f.vlFatura;
    TfrmDocumentosDaBaixa dialogo;
    dialogo.vlTotal = total;
    dialogo.flDataRetroativa = true;
    dialogo.dtPagamento = dtRetro;
    if (qrv::ui::dialogos().executaModal(dialogo) != qrv::ui::mrOk) {
        MSG_OK(QStringLiteral("A opção \"Registrar Documentos\" está marcada, mas não foi registrado nenhum documento.\r"
                              "NENHUMA FATURA FOI BAIXADA!"),
               true);
        return false;
    }
    documentos = dialogo.Documentos();
    return true;
}

void TfrmBaixaRetroativaQuorv::BaixaFatura(const TFatura& fatura, const QDateTime& dtPago) {
    const QString recusa = QStringLiteral("A baixa foi recusada: a fatura não está mais em aberto.");
    // The invoice is locked before it is read: a change another workstation has not yet committed is
    // waited for and read here, never written back over by the columns this write-off passes on.
    const auto estado = qrv::registros::faturas::TravaFatura(DM->ADOConnection1, fatura.idFatura);
    // One refusal covers three cases: the invoice was not found, has been deleted, or has been
    // paid since it was listed. The lock taken above lasts only as long as its transaction, so
    // this method has to run inside the one that writes.
    if (!estado || estado->excluida || estado->paga) throw qrv::db::DbError(recusa);
    // It is paid at the value the clerk saw: when the list would now show another one, nothing is written.
    qrv::db::Query listada(DM->ADOConnection1);
    listada.add(QStringLiteral("SELECT F.vlFatura"));
    listada.add(OrigemDasFaturas(listada));
    listada.add(QStringLiteral("AND F.idFatura = :fatura")).bind(QStringLiteral("fatura"), fatura.idFatura);
    listada.open();
    // An empty result means the list's own source no longer yields this invoice, although its row
    // exists and is open.
    if (listada.isEmpty()) throw qrv::db::DbError(recusa);
    const qrv::Money agora = listada.asMoney(QStringLiteral("vlFatura"));
    // An invoice listed at 100,00 that now reads 110,00 stops here, and the message shows both
    // amounts.
    if (agora != fatura.vlFatura)
        throw qrv::db::DbError(QStringLiteral("O valor da fatura foi alterado de %1 para %2 depois de listado. Confira a lista e "
                                              "baixe de novo.")
                                   .arg(qrv::formataNumero(QStringLiteral("%m"), fatura.vlFatura),
                                        qrv::formataNumero(QStringLiteral("%m"), agora)));
    // The invoice's own columns as stored (a maintenance list shows an agreement's due date and value).
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT * FROM cntFatura WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), fatura.idFatura).open();
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUcntFatura"));
    // Every parameter is first loaded with the stored column, so that fields this write-off does
    // not touch go back unchanged. The specific values must be set after this loop, or it would
    // overwrite them.
    for (const qrv::registros::Coluna& c : qrv::registros::faturas::ColunasDaFatura())
        sp.setValue(QLatin1String(c.parametro), q.isEmpty() ? QVariant() : q.value(QLatin1String(c.coluna)));
    // The discount goes as zero and the paid value is the listed one. The chosen user and branch
    // are recorded as those of the write-off, while @nmLoginConectado carries the login of the
    // current session.
    sp.setValue(QStringLiteral("@idFatura"), fatura.idFatura)
        .setValue(QStringLiteral("@cdReferencia"), q.asString(QStringLiteral("cdReferencia")).trimmed())
        .setValue(QStringLiteral("@dtPago"), dtPago)
        .setValue(QStringLiteral("@vlDesconto"), QVariant::fromValue(qrv::Money()))
        .setValue(QStringLiteral("@vlPago"), QVariant::fromValue(fatura.vlFatura))
        .setValue(QStringLiteral("@idPessoaBaixa"), CbbChave(CmbUsuario))
        .setValue(QStringLiteral("@idFilialBaixa"), CbbChave(cbbFilial))
        .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
        .setValue(QStringLiteral("@Retorno"), 0)
        .execProc();
    // The procedure can refuse through its return value without raising an error. Throwing turns
    // -1 into a failure the caller cannot overlook.
    if (sp.retorno() == -1) throw qrv::db::DbError(recusa);
}

void TfrmBaixaRetroativaQuorv::btnBaixarClick() {
    const QList<QTreeWidgetItem*> marcadas = qrv::ui::marcados(*LsvFaturas);
    if (marcadas.isEmpty()) {
        MSG_OK(QStringLiteral("Selecione as Faturas a Serem Baixas"), true);
        EdtDtBaixa->setFocus();
        return;
    }
    if (CmbUsuario->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Selecione um Usuário para Baixa!"), true);
        CmbUsuario->setFocus();
        return;
    }
    if (cbbFilial->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Selecione uma Filial para Baixa!"), true);
        cbbFilial->setFocus();
        return;
    }
    const auto data = qrv::leDataHora(EdtDtBaixa->text());
    // `data` is tested as well because it is dereferenced right below.
    if (!qrv::validaData(EdtDtBaixa->text(), true) || !data) {
        MSG_OK(QStringLiteral("A Data digitada é inválida"), true);
        EdtDtBaixa->setFocus();
        return;
    }
    // Only the typed day is kept, at midnight. It must be set before BaixaDocumentos, which passes
    // it to the dialog as the payment date.
    dtRetro = QDateTime(data->date(), QTime(0, 0));
    std::vector<TFatura> faturas;
    // `faturas` is filled in the order of `marcadas`, so the same index means the same invoice in
    // both. The callback below relies on this to find a row's value.
    for (QTreeWidgetItem* linha : marcadas)
        faturas.push_back({qrv::ui::chave(*linha), linha->data(0, kPapelDoValorDaFatura).value<qrv::Money>()});
    std::vector<DocumentoDaBaixa> documentos;
    podeBaixar = BaixaDocumentos(faturas, documentos);
    bool baixou = false;
    if (podeBaixar) {
        std::vector<TPagamento> pags;
        for (const DocumentoDaBaixa& d : documentos) pags.push_back({d.idTipoPagamento, d.vlPagamento, d.dsObservacoes});
        const QDateTime agora = DataServidor();
        // The write-off joins the typed day with the server's current time: day 5 typed at 14:32
        // gives day 5, 14:32. The documents are recorded with dtRetro at midnight, and the payment
        // forms with the present moment.
        const QDateTime dtPago(dtRetro.date(), agora.time());
        qrv::Money total;
        QList<int> chaves;
        // The total and the keys of all invoices are gathered beforehand, because GravaPagamentos
        // needs the whole set while the first row is being handled.
        for (const TFatura& f : faturas) {
            total += f.vlFatura;
            chaves << f.idFatura;
        }
        baixou = AplicaNasMarcadas(
            [&](QTreeWidgetItem& linha) {
                // The documents and the typed payments go with the first row, inside the one transaction.
                if (&linha == marcadas.first()) {
                    if (chkBaixaDocumentoRetroativo->isChecked())
                        qrv::faturas::GravaPagamentos(DM->ADOConnection1, documentos, chaves, total, dtRetro, objLocal->idUsuario);
                    // This runs even without documents; the spread is then made from an empty list
                    // of payments.
                    qrv::faturas::RegistraFormasDePagamento(DM->ADOConnection1, faturas,
                                                            qrv::faturas::RateiaPagamentos(faturas, pags), agora,
                                                            objLocal->idUsuario);
                }
                const int i = static_cast<int>(marcadas.indexOf(&linha));
                BaixaFatura(faturas[static_cast<size_t>(i)], dtPago);
                return 1;
            },
            QStringLiteral("A baixa foi recusada."));
    }
    // Reached after success, refusal or a cancelled documents step. Paid invoices leave the list
    // and changed values are renewed, so a retry starts from current amounts, with the date typed
    // again.
    MontaFaturas();
    chkBaixaDocumentoRetroativo->setChecked(false);
    EdtDtBaixa->clear();
    if (!baixou) return;
    // Yes keeps the user and branch for the next invoices; with another answer both return to
    // their first items. The date has been cleared in either case.
    if (MSG_SIM_NAO(QStringLiteral("Faturas Baixadas com Sucesso!\rDeseja Continuar com o mesmo Usuário Informado?")) !=
        qrv::ui::mrYes) {
        CmbUsuario->setCurrentIndex(0);
        cbbFilial->setCurrentIndex(0);
    }
}
