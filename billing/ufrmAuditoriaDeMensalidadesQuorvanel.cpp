/*
 * Lets a user audit the paid invoices that one person received in a period, by barcode or by
 * picking rows by hand. MontaQry loads LSV from the database, and MontaResumo then totals the text
 * of those cells per plan, so it has to run after any change to the rows. Changes to the audit
 * mark go through AlteraFatura, and the cells are touched after the database accepts. The cells
 * are the working state: an empty audit date means not audited, and searching, sorting and totals
 * all read them back as text.
 */
#include "billing/ufrmAuditoriaDeMensalidadesQuorvanel.h"

#include "ui_ufrmAuditoriaDeMensalidadesQuorvanel.h"

#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/CodigoDeBarrasDaAuditoria.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <algorithm>

QRV_REGISTRA_JANELA(TfrmAuditoriaDeMensalidadesQuorvanel)

namespace {

enum class TipoDaOrdemDaAuditoria { Texto, Inteiro, Decimal, Data };

// One entry per column of LSV, in column order. LSVColumnClick indexes it with the clicked
// section, so a column that is added or moved needs its entry changed here too.
constexpr TipoDaOrdemDaAuditoria kOrdemDasColunasDaAuditoria[] = {
    TipoDaOrdemDaAuditoria::Inteiro, TipoDaOrdemDaAuditoria::Texto,   TipoDaOrdemDaAuditoria::Texto,
    TipoDaOrdemDaAuditoria::Decimal, TipoDaOrdemDaAuditoria::Data,    TipoDaOrdemDaAuditoria::Data,
    TipoDaOrdemDaAuditoria::Decimal, TipoDaOrdemDaAuditoria::Data,    TipoDaOrdemDaAuditoria::Texto,
    TipoDaOrdemDaAuditoria::Texto};

// The sort state belongs to the window's kind, not to one window: it holds from one opening to the next.
struct OrdemDaAuditoria {
    // Column 0 counts as the last one clicked at the start, so a first click on it already turns
    // the order to descending.
    int ultimaColuna = 0;
    TipoDaOrdemDaAuditoria tipo = TipoDaOrdemDaAuditoria::Inteiro;
    bool crescente = true;
};
OrdemDaAuditoria& ordemDaAuditoria() {
    static OrdemDaAuditoria ordem;
    return ordem;
}

// Shared by the constructor, which fixes the panel at this width, and btnVoltarClick, which takes
// the same width off the window again.
constexpr int kLarguraDoPainelLateral = 233;
constexpr int kLarguraDaBuscaManual = 921;
// The width of 8 pads short amounts with blanks on the left, so code that reads these cells back
// trims them first.
const char* const kFormatoDeValorDaAuditoria = "%8.2f";

QString ValorDaAuditoria(qrv::Money valor) { return qrv::formataNumero(QLatin1String(kFormatoDeValorDaAuditoria), valor); }

// A money cell as a number; an empty cell (the view gave no paid value) and a cell that is not a
// number count as 0.
qrv::Money NumeroDaCelulaDaAuditoria(const QString& celula) {
    try {
        return qrv::converteStrToMoney(celula.trimmed());
    } catch (const std::invalid_argument&) {
        // Only a failed conversion becomes zero; an exception of another type still reaches the
        // caller.
        return {};
    }
}

// A single blank counts as empty as well, so a cell holding one is treated as not audited.
bool CelulaPreenchida(const QString& celula) { return !celula.isEmpty() && celula != QLatin1String(" "); }

// Gives -1, 0 or 1 for two cells read according to the column's kind. The caller turns the order
// round for descending, so this function always compares upwards.
int ComparaCelulasDaAuditoria(const QString& a, const QString& b, TipoDaOrdemDaAuditoria tipo) {
    switch (tipo) {
        case TipoDaOrdemDaAuditoria::Inteiro: {
            // toLongLong returns 0 for text that is not a whole number, so such cells and empty
            // ones sort together with 0.
            const qlonglong x = a.trimmed().toLongLong(), y = b.trimmed().toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case TipoDaOrdemDaAuditoria::Decimal: {
            const qrv::Money x = NumeroDaCelulaDaAuditoria(a), y = NumeroDaCelulaDaAuditoria(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case TipoDaOrdemDaAuditoria::Data: {
            const QDateTime x = qrv::leDataHora(a).value_or(QDateTime()), y = qrv::leDataHora(b).value_or(QDateTime());
            // An empty or unreadable date counts as 0, the start of 1970, so rows without an audit
            // date come before the dated ones in ascending order.
            const qint64 mx = x.isValid() ? x.toMSecsSinceEpoch() : 0, my = y.isValid() ? y.toMSecsSinceEpoch() : 0;
            return mx < my ? -1 : mx > my ? 1 : 0;
        }
        case TipoDaOrdemDaAuditoria::Texto:
            break;
    }
    // Compares in lower case under the user's locale, so case does not split equal names and
    // accented letters take the place the locale gives them.
    const int r = QString::localeAwareCompare(a.toLower(), b.toLower());
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

TfrmAuditoriaDeMensalidadesQuorvanel::TfrmAuditoriaDeMensalidadesQuorvanel(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAuditoriaDeMensalidadesQuorvanel>()) {
    // The ui pointers are set by this call; the copies below would be taken from unset pointers if
    // they came before it.
    ui->setupUi(this);
    lblPeriodo = ui->lblPeriodo;
    lblUsuario = ui->lblUsuario;
    lblFilial = ui->lblFilial;
    EdtCdBarras = ui->EdtCdBarras;
    chkExibeAuditados = ui->chkExibeAuditados;
    btnLocalizarManualmente = ui->btnLocalizarManualmente;
    btnNaoAuditada = ui->btnNaoAuditada;
    LSV = ui->LSV;
    LSVResumo = ui->LSVResumo;
    pnlLateral = ui->pnlLateral;
    edtContrato = ui->edtContrato;
    btnAudita = ui->btnAudita;
    btnVoltar = ui->btnVoltar;
    pnlLateral->setFixedWidth(kLarguraDoPainelLateral);
    pnlLateral->hide();

    edtContratoLimpa = edtContrato->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::LeadingPosition);
    edtContratoLimpa->setObjectName(QStringLiteral("edtContratoLimpa"));
    edtContratoFiltra = edtContrato->addAction(
        QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)),
        QLineEdit::TrailingPosition);
    edtContratoFiltra->setObjectName(QStringLiteral("edtContratoFiltra"));

    LSV->setToolTip(QString::fromUtf8("Pressione F1 para marcar a fatura como obtida Ocorrência\n"
                                      "Pressione Botão Direito sobre a fatura Para Mais Opções"));
    pmLista = new QMenu(this);
    IncluirOcorrencia1 = pmLista->addAction(QString::fromUtf8("Incluir Ocorrência"));
    RemoverOcorrencia1 = pmLista->addAction(QString::fromUtf8("Remover Ocorrência"));
    MarcarComoNaoAuditada1 = pmLista->addAction(QString::fromUtf8("Marcar Como Não Auditada"));
    LSV->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt reports the point relative to the viewport, so it is mapped from
    // there; mapping from LSV itself would shift the menu by the header's height.
    connect(LSV, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { pmLista->popup(LSV->viewport()->mapToGlobal(p)); });
    LSV->header()->setSectionsClickable(true);
    // Wide enough for the longest caption of each column.
    LSV->setColumnWidth(cCliente, 200);
    LSV->setColumnWidth(cPlano, 160);
    for (int c = 0; c < LSVResumo->columnCount(); ++c) LSVResumo->setColumnWidth(c, c == 0 ? 180 : 130);
    // Enter in the barcode field, F1 on the list and the first-row selection on focus have no
    // signal connected here; they reach the window through eventFilter.
    LSV->installEventFilter(this);
    LSVResumo->installEventFilter(this);
    EdtCdBarras->installEventFilter(this);

    connect(LSV->header(), &QHeaderView::sectionClicked, this, qrv::guarded([this](int c) { LSVColumnClick(c); }));
    connect(btnLocalizarManualmente, &QPushButton::clicked, this, qrv::guarded([this] { btnLocalizarManualmenteClick(); }));
    connect(btnNaoAuditada, &QPushButton::clicked, this, qrv::guarded([this] { btnNaoAuditadaClick(); }));
    connect(MarcarComoNaoAuditada1, &QAction::triggered, this, qrv::guarded([this] { btnNaoAuditadaClick(); }));
    connect(IncluirOcorrencia1, &QAction::triggered, this, qrv::guarded([this] { IncluirOcorrenciaClick(); }));
    connect(RemoverOcorrencia1, &QAction::triggered, this, qrv::guarded([this] { RemoverOcorrenciaClick(); }));
    // clicked is emitted for the user's action but not for setChecked, so the handlers that untick
    // the box in code do not trigger a second reload.
    connect(chkExibeAuditados, &QCheckBox::clicked, this, qrv::guarded([this] { chkExibeAuditadosClick(); }));
    connect(edtContratoFiltra, &QAction::triggered, this, qrv::guarded([this] { edtContratoFiltraClick(); }));
    connect(edtContratoLimpa, &QAction::triggered, this, qrv::guarded([this] { edtContratoLimpaClick(); }));
    connect(btnAudita, &QPushButton::clicked, this, qrv::guarded([this] { btnAuditaClick(); }));
    connect(btnVoltar, &QPushButton::clicked, this, qrv::guarded([this] { btnVoltarClick(); }));
}

TfrmAuditoriaDeMensalidadesQuorvanel::~TfrmAuditoriaDeMensalidadesQuorvanel() = default;

// The period, the branch, the user and the search type are read here and in MontaQry but not set
// in either, so the opener must fill them before the window is shown.
void TfrmAuditoriaDeMensalidadesQuorvanel::FormShow() {
    lblPeriodo->setText(dtIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                        dtFim.toString(QStringLiteral("dd/MM/yyyy")));
    lblUsuario->setText(nmUsuario);
    lblFilial->setText(nmFilial);
    MontaQry();
    // Sums the rows that MontaQry has just loaded, so the two calls cannot change places.
    MontaResumo();
    EdtCdBarras->setEnabled(true);
    btnLocalizarManualmente->setEnabled(true);
    btnNaoAuditada->setEnabled(true);
    EdtCdBarras->setFocus();
}

bool TfrmAuditoriaDeMensalidadesQuorvanel::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == EdtCdBarras && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The wrapped handler is called on the spot. The guard is needed here as on the
            // signals, because an exception must not travel through Qt's event dispatch.
            qrv::guarded([this] { EdtCdBarrasEnter(); })();
            // Reports the key as handled, so Enter goes no further and cannot also press a default
            // button.
            return true;
        }
    }
    if (objeto == LSV && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        qrv::guarded([this] { IncluirOcorrenciaClick(); })();
        return true;
    }
    if ((objeto == LSV || objeto == LSVResumo) && evento->type() == QEvent::FocusIn) {
        auto* lista = static_cast<QTreeWidget*>(objeto);
        if (lista->topLevelItemCount() > 0 && lista->selectedItems().isEmpty()) {
            // The row handlers ask for a row that is both current and selected, so both are set
            // when the list gets the focus with nothing selected.
            lista->setCurrentItem(lista->topLevelItem(0));
            lista->topLevelItem(0)->setSelected(true);
        }
    }
    return TfrmSimples::eventFilter(objeto, evento);
}

// Reloads LSV from the search fields plus an optional contract code. Conditions are collected as
// text and their values bound by name, so each placeholder added needs its entry in p. Ticks and
// selection are lost, and pointers to the old rows become invalid.
void TfrmAuditoriaDeMensalidadesQuorvanel::MontaQry(const QString& codigo) {
    QStringList condicoes;
    QVariantMap p;
    condicoes << qrv::registros::faturas::FaturaPaga(QStringLiteral("V"));
    // Types 1 and 2 narrow the invoice kinds; with another value no condition is added and all
    // kinds are listed.
    if (idTipoPesquisa == 1) condicoes << QStringLiteral("V.idTipoFatura = 10");
    if (idTipoPesquisa == 2) condicoes << QStringLiteral("V.idTipoFatura IN (11, 12)");
    if (!chkExibeAuditados->isChecked()) condicoes << QStringLiteral("V.dtAuditada IS NULL");
    // A branch key of 0 or less means no restriction, and its parameter is then not bound either.
    if (idFilialAdministrativa > 0) {
        condicoes << QStringLiteral("V.idFilialAdmBaixa = :adm");
        p.insert(QStringLiteral("adm"), idFilialAdministrativa);
    }
    if (idFilial > 0) {
        condicoes << QStringLiteral("V.idFilialBaixa = :fil");
        p.insert(QStringLiteral("fil"), idFilial);
    }
    condicoes << QStringLiteral("V.dtPago >= :ini") << QStringLiteral("V.dtPago < :fim") << QStringLiteral("V.idPessoaBaixa = :usu");
    p.insert(QStringLiteral("ini"), QDateTime(dtIni, QTime(0, 0)));
    // The end is the midnight after the last day and is excluded: with dtFim 31/01, a payment at
    // 23:59 that day is below 01/02 00:00 and is kept.
    p.insert(QStringLiteral("fim"), QDateTime(dtFim.addDays(1), QTime(0, 0)));
    p.insert(QStringLiteral("usu"), idUsuario);
    if (!codigo.isEmpty()) {
        // The code as a whole number; a text that is not one finds nothing.
        bool numero = false;
        const qlonglong cd = codigo.trimmed().toLongLong(&numero);
        if (numero) {
            condicoes << QStringLiteral("V.codigo = :cd");
            p.insert(QStringLiteral("cd"), cd);
        } else {
            condicoes << QStringLiteral("1 = 0");
        }
    }
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT V.* FROM vwFaturasQuorvanel V WHERE ") + condicoes.join(QStringLiteral(" AND ")) +
             QStringLiteral(" ORDER BY V.nmLogin, V.dtPago, V.codigo"));
    q.bind(p).open();
    // Cleared after the query has opened, so an exception from open() leaves the previous rows on
    // screen.
    LSV->clear();
    // A null date becomes an empty cell. For the audit date that emptiness is what MontaResumo and
    // btnNaoAuditadaClick take as not audited.
    const auto dataHora = [&q](const char* campo) {
        return q.isNull(QLatin1String(campo)) ? QString()
                                              : qrv::db::sqlDateTime(q.value(QLatin1String(campo))).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    };
    for (; !q.eof(); q.next()) {
        auto* linha = new QTreeWidgetItem(LSV);
        linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box once the item has a check state, so the flag alone would not show
        // one.
        linha->setCheckState(0, Qt::Unchecked);
        // The row carries the invoice key, which AlteraFatura and the occurrence procedures need;
        // the visible contract code is not that key.
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idFatura")));
        // Trimmed because ProcuraEAuditaFatura compares this cell and the reference for exact
        // equality.
        linha->setText(cContrato, q.asString(QStringLiteral("codigo")).trimmed());
        linha->setText(cReferencia, q.asString(QStringLiteral("cdReferencia")).trimmed());
        linha->setText(cCliente, q.asString(QStringLiteral("nmPessoa")).trimmed());
        linha->setText(cValor, ValorDaAuditoria(qrv::Money::fromVariant(q.value(QStringLiteral("vlFatura")))));
        linha->setText(cVencimento, qrv::db::sqlDateTime(q.value(QStringLiteral("dtVencimento"))).toString(QStringLiteral("dd/MM/yyyy")));
        linha->setText(cPagamento, dataHora("dtPago"));
        linha->setText(cVlPago, q.isNull(QStringLiteral("vlPago")) ? QString()
                                                                  : ValorDaAuditoria(qrv::Money::fromVariant(q.value(QStringLiteral("vlPago")))));
        linha->setText(cDtAuditada, dataHora("dtAuditada"));
        linha->setText(cUsuarioAudita, q.asString(QStringLiteral("nmUsuarioAudita")).trimmed());
        linha->setText(cPlano, q.asString(QStringLiteral("nmPlanoManutencao")).trimmed());
    }
}

// Rebuilds the summary from the cells of LSV without a query, one row per plan, then a separator
// and the grand total. Columns 1 and 2 hold the count and paid value of audited invoices, 3 and 4
// those not audited.
void TfrmAuditoriaDeMensalidadesQuorvanel::MontaResumo() {
    LSVResumo->clear();
    for (int i = 0; i < LSV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linha = LSV->topLevelItem(i);
        const bool auditada = CelulaPreenchida(linha->text(cDtAuditada));
        const QString plano = linha->text(cPlano);
        QTreeWidgetItem* resumo = nullptr;
        // Looks for the plan without regard to case and stops at the first hit; names differing in
        // case share the row that came first.
        for (int r = 0; r < LSVResumo->topLevelItemCount() && !resumo; ++r)
            if (LSVResumo->topLevelItem(r)->text(0).compare(plano, Qt::CaseInsensitive) == 0) resumo = LSVResumo->topLevelItem(r);
        if (!resumo) {
            resumo = new QTreeWidgetItem(LSVResumo, {plano, QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0,00")});
            if (auditada) {
                resumo->setText(1, QStringLiteral("1"));
                // The paid value is copied as text and may be empty; later additions read an empty
                // cell as 0.
                resumo->setText(2, linha->text(cVlPago));
            } else {
                resumo->setText(3, QStringLiteral("1"));
                resumo->setText(4, linha->text(cVlPago));
            }
            continue;
        }
        // The count's column, with its value in the next one. Two unaudited invoices of 10,00 and
        // 20,00 take columns 3 and 4 from 1 and 10,00 to 2 and 30,00.
        const int qt = auditada ? 1 : 3;
        resumo->setText(qt, QString::number(resumo->text(qt).trimmed().toInt() + 1));
        resumo->setText(qt + 1, ValorDaAuditoria(NumeroDaCelulaDaAuditoria(resumo->text(qt + 1)) +
                                                 NumeroDaCelulaDaAuditoria(linha->text(cVlPago))));
    }
    // Taken before the separator is added, so the loop below covers the plan rows alone.
    const int planos = LSVResumo->topLevelItemCount();
    new QTreeWidgetItem(LSVResumo, {QStringLiteral("-----------------------"), QStringLiteral("----------"), QStringLiteral("----------"),
                                    QStringLiteral("----------"), QStringLiteral("----------")});
    int qtAuditadas = 0, qtNaoAuditadas = 0;
    qrv::Money vlAuditadas, vlNaoAuditadas;
    for (int r = 0; r < planos; ++r) {
        const QTreeWidgetItem* resumo = LSVResumo->topLevelItem(r);
        if (resumo->text(0).startsWith(QLatin1String("---"))) continue;
        qtAuditadas += resumo->text(1).trimmed().toInt();
        vlAuditadas += NumeroDaCelulaDaAuditoria(resumo->text(2));
        qtNaoAuditadas += resumo->text(3).trimmed().toInt();
        vlNaoAuditadas += NumeroDaCelulaDaAuditoria(resumo->text(4));
    }
    const bool algum = planos > 0;
    new QTreeWidgetItem(LSVResumo, {QStringLiteral("TOTAL"), QString::number(qtAuditadas),
                                    algum ? ValorDaAuditoria(vlAuditadas) : QStringLiteral("0,00"), QString::number(qtNaoAuditadas),
                                    algum ? ValorDaAuditoria(vlNaoAuditadas) : QStringLiteral("0,00")});
}

// Sets or clears the audit mark of one invoice. Clearing sends null for both the date and the
// user. True means the procedure returned exactly 1; with any other result the callers leave the
// cells as they are.
bool TfrmAuditoriaDeMensalidadesQuorvanel::AlteraFatura(int idFatura, bool marca) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUcntFatura_Auditoria"));
    sp.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@dtAuditada"), marca ? QVariant(DataServidor()) : QVariant())
        .setValue(QStringLiteral("@idUsuarioAudita"), marca ? QVariant(Sessao().idUsuario) : QVariant())
        .setValue(QStringLiteral("@nmLoginConectado"), Sessao().nmLogin);
    sp.execProc();
    return sp.retorno() == 1;
}

void TfrmAuditoriaDeMensalidadesQuorvanel::AuditaLinha(QTreeWidgetItem* linha) {
    // The auditor's name in the cell decides here, which saves a call for a row already known as
    // audited. The list may be out of date, so the answer of AlteraFatura still has the last word.
    if (!linha->text(cUsuarioAudita).isEmpty()) {
        MSG_OK(QString::fromUtf8("A Fatura Selecionada Já foi Auditada e Não pode ser Auditada Novamente!"), true);
        return;
    }
    if (!AlteraFatura(qrv::ui::chave(*linha), true)) {
        MSG_OK(QString::fromUtf8("A fatura não pôde ser marcada como Auditada: ela já foi auditada em outra estação, "
                                 "estornada ou excluída. Nada foi gravado."),
               true);
        return;
    }
    // Filled in by hand so the row shows as audited without a reload. It stays in the list, even
    // when audited invoices are hidden, until the next MontaQry.
    linha->setText(cDtAuditada, DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    linha->setText(cUsuarioAudita, Sessao().Nome);
}

// Audits each row whose code and reference both match. True means a row was found, even if
// AuditaLinha refused it, so the caller does not add a "not found" message to the refusal.
bool TfrmAuditoriaDeMensalidadesQuorvanel::ProcuraEAuditaFatura(const QString& codigo, const QString& referencia) {
    bool achou = false;
    const QString cd = codigo.trimmed();
    for (int i = 0; i < LSV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* linha = LSV->topLevelItem(i);
        if (linha->text(cContrato) != cd || linha->text(cReferencia) != referencia) continue;
        achou = true;
        AuditaLinha(linha);
        // Only cells change inside this loop. The summary may be rebuilt here, but a call to
        // MontaQry would delete the rows being walked.
        MontaResumo();
    }
    return achou;
}

void TfrmAuditoriaDeMensalidadesQuorvanel::EdtCdBarrasEnter() {
    const QString texto = EdtCdBarras->text();
    const QString erro = qrv::faturas::ErroDoCodigoDeBarras(texto);
    if (!erro.isEmpty()) {
        // The text stays in the field after this message so the user can correct it; it is cleared
        // once a search has been made.
        MSG_OK(erro, true);
        return;
    }
    if (chkExibeAuditados->isChecked()) {
        MSG_OK(QString::fromUtf8("ERRO: As Faturas Já se encontram Auditadas e Não podem ser re-Auditadas novamente!"), true);
        return;
    }
    const auto lido = qrv::faturas::LeCodigoDeBarras(texto);
    if (!lido.erro.isEmpty()) MSG_OK(lido.erro, true);
    if (!ProcuraEAuditaFatura(lido.codigo, lido.referencia))
        MSG_OK(QString::fromUtf8("A fatura não foi encontrada na Relação das Faturas Baixadas"), true);
    EdtCdBarras->clear();
    // Empty and focused again, the field is ready for the next scan.
    EdtCdBarras->setFocus();
}

// Opens the manual search. The barcode field and the audited filter are switched off meanwhile,
// and btnVoltarClick switches them on again.
void TfrmAuditoriaDeMensalidadesQuorvanel::btnLocalizarManualmenteClick() {
    pnlLateral->show();
    resize(kLarguraDaBuscaManual, height());
    EdtCdBarras->setEnabled(false);
    chkExibeAuditados->setEnabled(false);
}

void TfrmAuditoriaDeMensalidadesQuorvanel::edtContratoFiltraClick() {
    if (edtContrato->text().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Código para Filtrar a Busca!"));
        edtContrato->setFocus();
        return;
    }
    // Must come before MontaQry, which reads the box to decide whether audited invoices are left
    // out.
    chkExibeAuditados->setChecked(false);
    MontaQry(edtContrato->text());
}

void TfrmAuditoriaDeMensalidadesQuorvanel::edtContratoLimpaClick() {
    chkExibeAuditados->setChecked(false);
    edtContrato->clear();
    // Without a code the contract condition is dropped and the whole period is listed again.
    MontaQry();
}

void TfrmAuditoriaDeMensalidadesQuorvanel::btnAuditaClick() {
    QList<QTreeWidgetItem*> linhas = qrv::ui::marcados(*LSV);
    // Ticked rows take precedence; the selected row is used when nothing is ticked. An item can be
    // current without being selected, hence both tests.
    if (linhas.isEmpty() && LSV->currentItem() && LSV->currentItem()->isSelected()) linhas << LSV->currentItem();
    if (linhas.isEmpty()) {
        MSG_OK(QString::fromUtf8("Você deve primeiro selecionar a fatura que será marcada como Auditada"), true);
        LSV->setFocus();
        return;
    }
    // Each row is written by its own call. A refused row shows its message and the loop goes on,
    // so earlier rows stay audited.
    for (QTreeWidgetItem* linha : linhas) AuditaLinha(linha);
    // Deletes the rows that linhas points to, so the list must not be used after this call.
    MontaQry();
    MontaResumo();
}

// Leaves the manual search: loads the full list again, dropping any contract filter, and gives
// back the controls that btnLocalizarManualmenteClick disabled.
void TfrmAuditoriaDeMensalidadesQuorvanel::btnVoltarClick() {
    MontaQry();
    MontaResumo();
    EdtCdBarras->setEnabled(true);
    chkExibeAuditados->setEnabled(true);
    pnlLateral->hide();
    // Takes off the panel's width from whatever the window has now. From the 921 set on opening
    // this gives 921 - 233 = 688.
    resize(width() - kLarguraDoPainelLateral, height());
    edtContrato->clear();
    EdtCdBarras->setFocus();
}

void TfrmAuditoriaDeMensalidadesQuorvanel::btnNaoAuditadaClick() {
    QTreeWidgetItem* linha = LSV->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QString::fromUtf8("Você deve primeiro selecionar a fatura que será marcada como Não Auditada"), true);
        LSV->setFocus();
        return;
    }
    // An empty audit date ends the handler before the database is called, since there is no mark
    // to clear.
    if (!CelulaPreenchida(linha->text(cDtAuditada))) {
        MSG_OK(QString::fromUtf8("A fatura ainda não foi Auditada. Não há o que alterar."), true);
        LSV->setFocus();
        return;
    }
    if (!AlteraFatura(qrv::ui::chave(*linha), false)) {
        MSG_OK(QString::fromUtf8("A fatura não pôde ser marcada como Não Auditada: ela foi estornada ou excluída. "
                                 "Nada foi gravado."),
               true);
        return;
    }
    // Both cells are emptied: AuditaLinha looks at the user and the summary at the date.
    // MontaResumo follows because it counts from these cells.
    linha->setText(cDtAuditada, QString());
    linha->setText(cUsuarioAudita, QString());
    MontaResumo();
    MSG_OK(QString::fromUtf8("Operação concluída! A fatura não está mais auditada"));
    EdtCdBarras->setFocus();
}

void TfrmAuditoriaDeMensalidadesQuorvanel::IncluirOcorrenciaClick() {
    QTreeWidgetItem* linha = LSV->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QString::fromUtf8("Você deve primeiro selecionar a fatura que será marcada como Não Auditada"), true);
        return;
    }
    const int idFatura = qrv::ui::chave(*linha);
    const int ocorrencias = Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM audFaturaOcorrencia WHERE idFatura = :f"),
                                  QStringLiteral("qtd"), {{QStringLiteral("f"), idFatura}})
                                .toInt();
    // An invoice that already has an occurrence is left alone, so pressing F1 twice on a row does
    // not insert a second one.
    if (ocorrencias > 0) {
        MSG_OK(QString::fromUtf8("Fatura Já Marcada Como Obtida Ocorrência"));
        return;
    }
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIaudFaturaOcorrencia"));
    // The occurrence is stored with a null reason; this window does not ask for one.
    sp.setValue(QStringLiteral("@idFatura"), idFatura).setValue(QStringLiteral("@dsMotivo"), QVariant());
    sp.execProc();
    MSG_OK(QString::fromUtf8("Fatura Marcada Como Obtida Ocorrência"));
}

void TfrmAuditoriaDeMensalidadesQuorvanel::RemoverOcorrenciaClick() {
    QTreeWidgetItem* linha = LSV->currentItem();
    if (!linha || !linha->isSelected()) {
        MSG_OK(QString::fromUtf8("Você deve primeiro selecionar a fatura que será marcada como Não Auditada"), true);
        return;
    }
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDaudFaturaOcorrencia"));
    // The invoice key is the sole argument, so the removal is by invoice and not by a single
    // occurrence.
    sp.setValue(QStringLiteral("@idFatura"), qrv::ui::chave(*linha));
    sp.execProc();
    MSG_OK(QString::fromUtf8("Fatura DesMarcada Como Obtida Ocorrência"));
}

void TfrmAuditoriaDeMensalidadesQuorvanel::chkExibeAuditadosClick() {
    MontaQry();
    MontaResumo();
    // While audited invoices are shown, scanning, the manual search and the button that removes
    // the mark are off. The focus moves to the barcode field only when it is enabled, since a
    // disabled field cannot take it.
    const bool livre = !chkExibeAuditados->isChecked();
    EdtCdBarras->setEnabled(livre);
    btnLocalizarManualmente->setEnabled(livre);
    btnNaoAuditada->setEnabled(livre);
    if (livre) EdtCdBarras->setFocus();
}

void TfrmAuditoriaDeMensalidadesQuorvanel::LSVColumnClick(int coluna) {
    OrdemDaAuditoria& ordem = ordemDaAuditoria();
    // A second click on the same column turns the direction round; a click on another column keeps
    // the current direction.
    if (coluna == ordem.ultimaColuna) ordem.crescente = !ordem.crescente;
    ordem.ultimaColuna = coluna;
    // The clamp keeps the index inside the table, whose last entry belongs to cPlano.
    ordem.tipo = kOrdemDasColunasDaAuditoria[std::clamp(coluna, 0, static_cast<int>(cPlano))];
    // Taking an item out passes its ownership to this code without deleting it, so ticks and keys
    // survive the sort. The items must all go back into LSV.
    QList<QTreeWidgetItem*> linhas;
    while (LSV->topLevelItemCount() > 0) linhas << LSV->takeTopLevelItem(0);
    // Rows that compare equal keep their order, so sorting by client and then by plan leaves the
    // clients in order within each plan. Both directions use a strict comparison, as the sort
    // requires: equal rows must give false either way.
    std::stable_sort(linhas.begin(), linhas.end(), [&ordem, coluna](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int c = ComparaCelulasDaAuditoria(a->text(coluna), b->text(coluna), ordem.tipo);
        return ordem.crescente ? c < 0 : c > 0;
    });
    LSV->addTopLevelItems(linhas);
}
