/*
 * Runs one window of pending items from a description given at construction. The constructor
 * dresses the form and builds the columns; VerificaPendencias then runs the description's query
 * and either resets the user's counter when nothing is open, or fills the list, registers the
 * showing and opens the window modally. The counts left in qtVisto, qtBloqueia and m_semLimite are
 * what FormClose reads to decide whether closing also ends the program. With flApenasNotifica set
 * these counts stay at their initial values, so closing has no further effect.
 */
#include "app/pendencias/ufrmPendencia.h"
#include "ui_ufrmPendencia.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/core/ExceptionGuard.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>

using qrv::db::Query;
using qrv::pendencias::ContagemDeAvisos;
using qrv::pendencias::DescricaoDePendencia;

namespace {

// The text without the blanks and control characters around it.
QString semControlesNasPontas(const QString& texto) {
    // The two indexes close in on the text and stop at the first character above the blank, so
    // "\r\n 12 \t" gives "12" and a text of blanks alone gives an empty one. Blanks inside the
    // text stay.
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ') ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

const QString kAvisoAzul = QStringLiteral("color: #0000FF; font-weight: bold;");
const QString kAvisoVermelho = QStringLiteral("color: #FF0000; font-weight: bold;");

}  // namespace

// The description is kept by reference, so it must outlive the window.
TfrmPendencia::TfrmPendencia(const DescricaoDePendencia& descricao, QWidget* parent)
    : TfrmSimples(parent), m_descricao(descricao), ui(std::make_unique<Ui::TfrmPendencia>()) {
    ui->setupUi(this);
    // Drops the leading T of the class name: "TfrmPendenciaOSAbertas" becomes
    // "frmPendenciaOSAbertas".
    setObjectName(QLatin1String(descricao.classe).mid(1));
    setWindowTitle(QString::fromUtf8(descricao.legenda));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    ui->lblTitulo->setText(QString::fromUtf8(descricao.titulo));
    ui->lblMensagem->setText(QString::fromUtf8(descricao.mensagemDeProjeto));
    ui->lblAviso->setStyleSheet(kAvisoAzul);
    // A default end, so that closing works without a caller's function; a caller replaces it
    // before the window is shown.
    EncerraAplicacao = [] { QCoreApplication::exit(0); };
    montaColunas();
    connect(ui->btnOK, &QPushButton::clicked, this, qrv::guarded([this] { close(); }));
}

TfrmPendencia::~TfrmPendencia() = default;

void TfrmPendencia::montaColunas() {
    QTreeWidget* lsv = ui->lsvPendencias;
    const auto& colunas = m_descricao.colunas;
    lsv->setColumnCount(static_cast<int>(colunas.size()));
    QStringList titulos;
    for (const auto& c : colunas) titulos << QString::fromUtf8(c.titulo);
    lsv->setHeaderLabels(titulos);
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        lsv->setColumnWidth(i, colunas[i].largura > 0 ? colunas[i].largura : lsv->header()->defaultSectionSize());
        lsv->headerItem()->setTextAlignment(i, colunas[i].alinhamento | Qt::AlignVCenter);
    }
    // A stretched last column would take up the spare width and distort the sum that ajustaLargura
    // makes of the columns.
    lsv->header()->setStretchLastSection(false);
    lsv->header()->setSectionsClickable(!m_descricao.caixasDeMarcar);
    ajustaLargura();
}

// Runs once with the headers alone and again after the list is filled. Widths only grow from one
// run to the next, because the width found on entry is the floor.
void TfrmPendencia::ajustaLargura() {
    // Each column at least as wide as its widest text; the window wide enough for every column,
    // within a usual screen.
    QTreeWidget* lsv = ui->lsvPendencias;
    int largura = 0;
    for (int i = 0; i < lsv->columnCount(); ++i) {
        const int minimo = lsv->columnWidth(i);
        // Fitting to the contents can also shrink a column, hence the width saved before it and
        // restored after it.
        lsv->resizeColumnToContents(i);
        if (lsv->columnWidth(i) < minimo) lsv->setColumnWidth(i, minimo);
        largura += lsv->columnWidth(i);
    }
    // The extra 60 leaves room around the columns: columns adding up to 750 give a window 810
    // wide, 500 gives the minimum of 640, and 1400 gives the maximum of 1280, where the list has
    // to scroll.
    resize(std::clamp(largura + 60, 640, 1280), 420);
}

// The order matters: the list is filled first, the showing is counted next, and the modal call
// comes last because FormClose needs the counts when the user closes the window.
void TfrmPendencia::VerificaPendencias() {
    Query qryDados(DM->ADOConnection1);
    m_descricao.monta(qryDados, {objLocal->idUsuario, DataServidor()});
    qryDados.open();
    if (qryDados.isEmpty()) {
        // Having nothing open clears the showings counted so far, so later items start again with
        // the full allowance. Notify-only mode leaves the stored counter as it is.
        if (!flApenasNotifica) zeraContador();
        return;
    }
    if (!flApenasNotifica) objLocal->flLimitaFunerarioGestorPendencias = true;
    preencheLista(qryDados);
    if (!flApenasNotifica) contaAviso(qryDados);
    qrv::ui::dialogos().executaModal(*this);
}

void TfrmPendencia::preencheLista(Query& qryDados) {
    QTreeWidget* lsv = ui->lsvPendencias;
    lsv->clear();
    const auto& colunas = m_descricao.colunas;
    for (qryDados.first(); !qryDados.eof(); qryDados.next()) {
        auto* item = new QTreeWidgetItem(lsv);
        for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
            const QString valor = colunas[i].valor(qryDados);
            // Only the columns after the first are trimmed; the item's caption keeps its text as
            // the query gave it.
            item->setText(i, i > 0 && m_descricao.aparaSubitens ? semControlesNasPontas(valor) : valor);
            item->setTextAlignment(i, colunas[i].alinhamento | Qt::AlignVCenter);
        }
        if (m_descricao.chave) qrv::ui::defineChave(*item, qryDados.asInteger(QLatin1String(m_descricao.chave)));
        if (m_descricao.caixasDeMarcar) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The box is drawn only once a check state is set; the flag alone shows nothing.
            item->setCheckState(0, Qt::Unchecked);
        }
    }
    ajustaLargura();
}

// Needs at least one row, which VerificaPendencias ensures by returning early on an empty result.
void TfrmPendencia::contaAviso(Query& qryDados) {
    // Every row carries the same counter row; the last one is read.
    const int linhas = qryDados.recordCount();
    // preencheLista leaves the query past its end, so it has to be put back on a row before any
    // field is read.
    qryDados.moveTo(linhas - 1);
    const QString parametro = QStringLiteral("qtBloqueiaParametro");
    // A Null parameter goes on as nullopt, which keeps a missing limit distinct from a limit of 0.
    const std::optional<int> padrao = qryDados.isNull(parametro) ? std::nullopt : std::optional<int>(qryDados.asInteger(parametro));
    const ContagemDeAvisos c =
        qrv::pendencias::RegistraAviso(DM->ADOConnection1, qryDados.asInteger(QStringLiteral("idBloqueio")), padrao);
    qtVisto = c.qtVisto;
    qtBloqueia = c.qtBloqueia;
    m_semLimite = c.semLimite;

    ui->lblMensagem->setText(QString::fromUtf8(m_descricao.mensagem).arg(linhas));
    const auto aviso = qrv::pendencias::TextoDoAviso(c, ehOProgramaNomeado());
    ui->lblAviso->setText(aviso.texto);
    ui->lblAviso->setStyleSheet(aviso.vermelho ? kAvisoVermelho : kAvisoAzul);
}

// Looks up the user's counter row for this notice type and writes it back with no showings and the
// current value of parameter 9044 as the allowance.
void TfrmPendencia::zeraContador() {
    const QVariantMap chave{{QStringLiteral("tipo"), m_descricao.tipoAviso}, {QStringLiteral("usuario"), objLocal->idUsuario}};
    const int idBloqueio = Volte(QStringLiteral("SELECT idBloqueio FROM segUsuarioBloqueioAvisos "
                                                        "WHERE idTipoAviso = :tipo AND idUsuario = :usuario"),
                                         QStringLiteral("idBloqueio"), chave, 0)
                               .toInt();
    // Without a counter row the lookup falls back to 0 and there is nothing to reset.
    if (idBloqueio <= 0) return;
    const int padrao = Volte(QStringLiteral("SELECT vlInteger FROM cntParametro WHERE idParametro = 9044"),
                                     QStringLiteral("vlInteger"), {}, 0)
                           .toInt();
    qrv::db::StoredProc spu(DM->ADOConnection1, QStringLiteral("SPUsegUsuarioBloqueioAvisos_Quantidades"));
    spu.setValue(QStringLiteral("@idBloqueio"), idBloqueio);
    spu.setValue(QStringLiteral("@qtVisto"), 0);
    spu.setValue(QStringLiteral("@qtBloqueia"), padrao);
    spu.execProc();
}

// The system's name is put in upper case before comparing, so the description's program must be
// written in capitals to match.
bool TfrmPendencia::ehOProgramaNomeado() const {
    return objLocal->nmSistema.toUpper() == QLatin1String(m_descricao.programa);
}

// The comparison is strict: with 3 showings allowed, the third still closes normally and the
// fourth ends the program. A user without a limit, or one already working in the program the
// notice names, is never forced out. The message comes first, since the program may be gone after
// the call.
void TfrmPendencia::FormClose() {
    if (qtBloqueia < qtVisto && !m_semLimite && !ehOProgramaNomeado()) {
        MSG_OK(QString::fromUtf8(m_descricao.fechamento), true);
        if (EncerraAplicacao) EncerraAplicacao();
    }
}
