#include "app/windows/ufrmCad_SPComum.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Teclas.h"
#include "ui_ufrmCad_SPComum.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <exception>

using namespace qrv::janelas;

namespace {
constexpr int kLarguraDaBusca = 180;  // the search text's least width

// Whether the window is inserting or altering: its data page then holds the record as "&Inclui" or
// "&Altera" laid it out and the user typed it, and coming back to it from the list (its tab, a double
// click on a row) shows it as it is, neither emptied nor loaded from the list's current row.
bool RegistroEmEdicao(TOperacao op) { return op == TOperacao::i || op == TOperacao::u; }
}  // namespace

QString qrv::janelas::LegendaDeLocalizar(const QString& legenda) {
    static const QString kCadastro = QStringLiteral("Cadastro de ");
    if (!legenda.contains(QStringLiteral("Cadastro de"))) return legenda;
    const int i = legenda.indexOf(kCadastro, 0, Qt::CaseInsensitive);
    if (i < 0) return legenda;
    return QString(legenda).replace(i, kCadastro.size(), QStringLiteral("Localizar "));
}

TfrmCad_SPComum::TfrmCad_SPComum(QWidget* parent)
    : TfrmCad(parent),
      QRY(DM->ADOConnection1),
      SPI(DM->ADOConnection1, QString()),
      SPU(DM->ADOConnection1, QString()),
      SPD(DM->ADOConnection1, QString()),
      ui(std::make_unique<Ui::TfrmCad_SPComum>()) {
    MontaTela(*ui);
    PGC = ui->PGC;
    tbsLista = ui->tbsLista;
    tbsDados = ui->tbsDados;
    PNL = ui->PNL;
    Label1 = ui->Label1;
    cmbLocalizaPor = ui->cmbLocalizaPor;
    Label2 = ui->Label2;
    EdtTextoLocaliza = ui->EdtTextoLocaliza;
    BtnLocaliza = ui->BtnLocaliza;
    lblQtdResultado = ui->lblQtdResultado;
    dbg = ui->dbg;
    pnlBaixo = ui->pnlBaixo;
    btnOK = ui->btnOK;

    EdtTextoLocaliza->setMinimumWidth(kLarguraDaBusca);
    // A long list's count may arrive after its first rows: the quantity is shown when it does.
    connect(qrv::ui::ligaGrade(*dbg, QRY), &qrv::ui::ModeloConsulta::contou, this, qrv::guarded([this] { MostraQuantidade(); }));
    pnlBaixo->hide();
    btnOK->setAutoDefault(false);
    dbg->installEventFilter(this);
    dbg->viewport()->installEventFilter(this);

    connect(BtnLocaliza, &QAbstractButton::clicked, this, qrv::guarded([this] { btnLocalizaClick(); }));
    connect(EdtTextoLocaliza, &QLineEdit::returnPressed, this, qrv::guarded([this] { btnLocalizaClick(); }));
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(PGC, &QTabWidget::currentChanged, this, qrv::guarded([this] {
        if (!DadosAtivos())
            dbg->setFocus();
        else if (!RegistroEmEdicao(Op))
            MostraDados();
    }));
}

// The query goes before the grid's widgets: the grid must not read it while it is torn down.
TfrmCad_SPComum::~TfrmCad_SPComum() {
    if (dbg) dbg->setModel(nullptr);
}

void TfrmCad_SPComum::AdotaDados(QWidget* area, const QString& nome) {
    area->setObjectName(nome);
    if (!area->windowTitle().isEmpty()) setWindowTitle(area->windowTitle());
    // Room for the register's form under the toolbar and the tabs.
    // Wide enough for the search bar too, so its labels and the search text keep their room.
    const int altura = ToolBar1->sizeHint().height() + 2 * PGC->tabBar()->sizeHint().height() + area->height();
    const int largura = std::max({width(), area->width() + 12, PNL->sizeHint().width() + 12});
    resize(largura, std::max(height(), altura + 12));
}

// ---- Pieces of MontaQry ---------------------------------------------------------------------------

bool TfrmCad_SPComum::FiltraPelaChave(bool PreencherCampos) const {
    return Op == TOperacao::i || Op == TOperacao::u || PreencherCampos;
}

QString TfrmCad_SPComum::LimiteDaLista(int n) const {
    return Op == TOperacao::l ? QString() : QStringLiteral(" LIMIT ") + QString::number(n);
}

bool TfrmCad_SPComum::LeBuscaPorPaginas() {
    qrv::ui::ModeloConsulta* modelo = qrv::ui::modeloDaGrade(*dbg);
    if (Op != TOperacao::l) {
        modelo->leTudo();
        return false;
    }
    modelo->lePorPaginas(qrv::ui::ModeloConsulta::kLinhasPorPagina);
    return true;
}

QString TfrmCad_SPComum::CondicaoLocaliza(const qrv::db::NameColumn& coluna, qrv::db::NameMatch modo) {
    const QString texto = EdtTextoLocaliza->text();
    return qrv::db::nameCondition(QRY, coluna, modo, modo == qrv::db::NameMatch::Equals ? texto.trimmed() : texto,
                                  QStringLiteral("TextoLocaliza"));
}

// ---- Show ---------------------------------------------------------------------------------------------

void TfrmCad_SPComum::AplicaDireitosDaJanela() {
    const int codigo = qrv::ui::tag(this);
    if (codigo != 0)
        Consulta = !objLocal->Permitido(codigo);
    else
        objLocal->DesabilitaOperacoes(this);  // the toolbar comes back with Operacao(b)
}

void TfrmCad_SPComum::FormShow() {
    TfrmCad::FormShow();
    AplicaDireitosDaJanela();
    PGC->setCurrentWidget(tbsLista);
    Visualizacao();
    if (cmbLocalizaPor->count() > 0) cmbLocalizaPor->setCurrentIndex(0);
    RetornaDados();
    Operacao(TOperacao::b);
    ReabreLista(false);
    lblQtdResultado->clear();
    MontaColunas();

    pnlBaixo->setVisible(Secundaria);
    if (Secundaria && Consulta) {
        setWindowTitle(LegendaDeLocalizar(windowTitle()));
        ToolBar1->hide();
        PGC->tabBar()->hide();
        PGC->setCurrentWidget(tbsLista);
    }
    EdtTextoLocaliza->setFocus();
}

// ---- List ---------------------------------------------------------------------------------------------

void TfrmCad_SPComum::ReabreLista(bool PreencherCampos) {
    QRY.close();
    MontaQry(PreencherCampos);
    QRY.open();
    qrv::ui::modeloDaGrade(*dbg)->atualiza();
}

void TfrmCad_SPComum::MostraQuantidade() {
    const qrv::ui::ModeloConsulta* modelo = qrv::ui::modeloDaGrade(*dbg);
    if (modelo->contando())
        lblQtdResultado->clear();  // until the count arrives
    else
        lblQtdResultado->setText(QStringLiteral("Qtd.: ") + QString::number(modelo->totalDeLinhas()));
}

void TfrmCad_SPComum::MontaColunas() {
    qrv::ui::modeloDaGrade(*dbg)->limpaColunas();
    SetVisible();
}

void TfrmCad_SPComum::btnLocalizaClick() {
    if (EdtTextoLocaliza->text().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o que se desejar Pesquisar."));
        return;
    }
    // A search ends an insert or an alteration (it leaves the window browsing): what was typed is given
    // up only when the user says so, and the insert or alteration is cancelled first, so "&Grava" is not
    // left enabled to report a save that writes nothing.
    if (Op == TOperacao::i || Op == TOperacao::u) {
        if (MSG_SIM_NAO(QString::fromUtf8("Há dados digitados que não foram gravados.\r"
                                          "Deseja pesquisar e descartá-los?"),
                        true) != qrv::ui::mrYes)
            return;
        tbtCancelaClick();
        PGC->setCurrentWidget(tbsLista);
    }
    Op = TOperacao::l;
    try {
        ReabreLista(false);
    } catch (...) {
        Op = TOperacao::b;
        throw;
    }
    MostraQuantidade();
    Op = TOperacao::b;
    MontaColunas();
}

// ---- Data page ----------------------------------------------------------------------------------------

bool TfrmCad_SPComum::DadosAtivos() const { return PGC->currentWidget() == tbsDados; }

void TfrmCad_SPComum::MostraPaginaDeDados() {
    // The page is laid out here, once; its tab is switched quietly, as the user's own switch to the
    // record being inserted or altered leaves it as it is.
    if (!DadosAtivos()) {
        const QSignalBlocker quieto(PGC);
        PGC->setCurrentWidget(tbsDados);
    }
    MostraDados();
}

void TfrmCad_SPComum::tbtIncluiClick() {
    TfrmCad::tbtIncluiClick();
    if (!NaoInclui) MostraPaginaDeDados();
}

void TfrmCad_SPComum::tbtAlteraClick() {
    TfrmCad::tbtAlteraClick();
    if (!NaoAltera) MostraPaginaDeDados();
}

void TfrmCad_SPComum::tbtCancelaClick() {
    TfrmCad::tbtCancelaClick();
    Visualizacao();
}

// ---- Save and delete ------------------------------------------------------------------------------

void TfrmCad_SPComum::tbtGravaClick() { Grava(); }

bool TfrmCad_SPComum::Grava() {
    try {
        if (Op == TOperacao::i) {
            SetInsert();
            SPI.execProc();
            if (SPI.retorno() == -1) return RecusaDaGravacao(QStringLiteral("Tentativa de Inserir falhou!"));
            SetKey();
        } else if (Op == TOperacao::u) {
            SetUpdate();
            SPU.execProc();
            if (SPU.retorno() == -1) return RecusaDaGravacao(QStringLiteral("Tentativa de Alterar falhou!"));
        }
        AposProcedimentoDeGravar();
        ReabreLista(true);
        MostraQuantidade();
        MontaColunas();
        Operacao(TOperacao::b);
        Visualizacao();
        TfrmCad::tbtGravaClick();
        // A picker closes with the saved record.
        if (Secundaria) btnOKClick();
        return true;
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Aconteceu um erro ao tentar gravar: \n\n") + QString::fromUtf8(e.what()), true);
        return false;
    }
}

bool TfrmCad_SPComum::RecusaDaGravacao(const QString& tentativa) {
    // The typed record stays on the data page, still editable, so it can be corrected and saved again.
    MSG_OK(tentativa + QString::fromUtf8("\n\nO banco de dados recusou o registro e nada foi gravado. "
                                         "Corrija os dados e grave novamente, ou clique em Cancela."),
           true);
    return false;
}

void TfrmCad_SPComum::tbtExcluiClick() {
    TfrmCad::tbtExcluiClick();
    if (NaoExclui) return;
    MostraPaginaDeDados();
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir este cadastro?"), true) == qrv::ui::mrYes) {
        try {
            SetDelete();
            SPD.execProc();
            if (SPD.retorno() != -1) {
                ReabreLista(true);
                MostraQuantidade();
                MontaColunas();
            } else {
                MSG_OK(QStringLiteral("Tentativa de Excluir falhou!"), true);
            }
        } catch (...) {
            tbtCancelaClick();
            throw;
        }
    }
    Operacao(TOperacao::b);
    PGC->setCurrentWidget(tbsLista);
    Visualizacao();
}

// ---- Pick and open ------------------------------------------------------------------------------------

void TfrmCad_SPComum::btnOKClick() {
    SetFields();
    m_chaveEscolhida = ChaveID;
    objLocal->Coringa = QString::number(ChaveID);
    done(qrv::ui::mrOk);
}

void TfrmCad_SPComum::dbgDblClick() {
    if (QRY.recordCount() == 0) return;
    if (Secundaria)
        btnOKClick();
    else if (RegistroEmEdicao(Op))
        PGC->setCurrentWidget(tbsDados);
    else
        MostraPaginaDeDados();
}

bool TfrmCad_SPComum::eventFilter(QObject* obj, QEvent* event) {
    const bool duploClique = obj == dbg->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if (duploClique || (obj == dbg && qrv::ui::ehEnter(event))) {
        dbgDblClick();
        return true;
    }
    return TfrmCad::eventFilter(obj, event);
}
