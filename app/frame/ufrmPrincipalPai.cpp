/*
 * Runs the program's frame: builds the menus and tool bar from the menu map, takes the user
 * through the login, opens windows in the MDI area and ends the program. FormCreate has to be
 * called after construction and before the window is shown, since it makes sure that objLocal
 * exists and does the first login. FazerLoginClick runs the login and the steps that depend on the
 * user; the activation that follows runs the remaining ones in FormActivate. The steps are
 * functions kept in Etapas, and m_encerrado tells all of them that the program has ended.
 */
#include "app/frame/ufrmPrincipalPai.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/frame/ConsultasDoQuadro.h"
#include "app/frame/IconeDoPrograma.h"
#include "app/frame/ufrmSolicitarTempoExtra.h"
#include "app/login/uAtualizacao.h"
#include "app/login/ufrmLogin.h"
#include "app/protocolos/ufrmProtocolosConcluidosOuRejeitados.h"
#include "platform/core/ExceptionGuard.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/EmConstrucao.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"
#include "ui_ufrmPrincipalPai.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <optional>

using qrv::app::Abertura;
using qrv::db::Query;

namespace {

// Property set on every action of the map: its command exists in the program, whatever the user's
// rights are. aplicaDireitos and the menu search read it.
const char* kDisponivel = "qrvDisponivel";
using qrv::ui::kEmConstrucao;
using qrv::app::ItemDeMenuEncontrado;
using qrv::app::ListarMenus;
using qrv::app::MarcaComoComando;
using qrv::app::PodeExecutar;
using qrv::app::RelogioDoExpediente;
using qrv::protocolos::MostraProtocolosDevolvidos;
using qrv::login::ArgumentosDoInstalador;
using qrv::login::ArquivoDoInstalador;
using qrv::login::BaixaArquivo;
using qrv::login::BaixaInstaladorConferido;
using qrv::login::GravaInstalador;
using qrv::login::ParametrosDeLogin;
using qrv::login::VersaoPublicada;
using qrv::login::VersaoParaInstalar;
using namespace qrv::janelas;

// A label colour as the picture table keeps it (a colour constant or a blue-green-red number).
// Empty when unknown.
std::optional<QColor> corDoTexto(const QString& texto) {
    const QColor cor = qrv::sheet::corDoTexto(texto, QColor());
    return cor.isValid() ? std::optional<QColor>(cor) : std::nullopt;
}

QString tituloDaAplicacao() {
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Quorvanel") : t;
}

// The menu search edit: the menu bar places its corner widget by the size hint, so the hint holds the
// edit's least width (with a narrower hint the edit would run past the window's right edge).
class EdicaoDaPesquisaDeMenus : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QSize sizeHint() const override { return QLineEdit::sizeHint().expandedTo(minimumSize()); }
};

// Maximised MDI windows keep their own title bar: otherwise Qt puts their buttons in the corner of
// the menu bar, where the menu search lives, and the search disappears while a window is maximised.
class EstiloDaJanelaMdi : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* opcao, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        if (hint == SH_Workspace_FillSpaceOnMaximize) return 1;
        return QProxyStyle::styleHint(hint, opcao, widget, retorno);
    }
};

}  // namespace

// The clock's world: the server, the message boxes and the frame's panel, timer and end.
class TfrmPrincipalPai::AmbienteDoRelogio : public RelogioDoExpediente::Ambiente {
public:
    explicit AmbienteDoRelogio(TfrmPrincipalPai& f) : m_f(f) {}
    QDateTime agoraNoServidor() override { return DataServidor(); }
    std::optional<QDateTime> fimAprovadoHoje(int idUsuario) override { return qrv::app::TempoExtraAprovadoHoje(idUsuario); }
    void avisa(const QString& texto) override {
        qrv::ui::dialogos().mensagem(tituloDaAplicacao(), texto, qrv::ui::Icone::Nenhum, qrv::ui::Botoes::Ok);
    }
    void avisaErro(const QString& texto) override { MSG_OK(texto, true); }
    bool perguntaSimNao(const QString& texto) override { return MSG_SIM_NAO(texto) == qrv::ui::mrYes; }
    void solicitaTempoExtra() override {
        TfrmSolicitarTempoExtra dialogo(&m_f);
        qrv::ui::dialogos().executaModal(dialogo);
    }
    void encerraPrograma() override { m_f.EncerraPrograma(); }
    // This is the same panel that mostraHoraDoServidor writes, so whichever ran last decides the
    // text.
    void mostraHora(const QString& texto) override { m_f.m_paineis.at(5)->setText(texto); }
    // A timer already running is left alone: start() would begin its interval again and push the
    // next tick back.
    void mantemTimer(bool ativo) override {
        if (!ativo)
            m_f.m_tmrRelogio.stop();
        else if (!m_f.m_tmrRelogio.isActive())
            m_f.m_tmrRelogio.start();
    }

private:
    TfrmPrincipalPai& m_f;
};

// With false only the entries marked doQuadro are built; TfrmPrincipal passes true to get the
// whole map.
TfrmPrincipalPai::TfrmPrincipalPai(QWidget* parent) : TfrmPrincipalPai(false, parent) {}

TfrmPrincipalPai::TfrmPrincipalPai(bool todasAsEntradas, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmPrincipalPai>()) {
    ui->setupUi(this);
    QApplication::setWindowIcon(qrv::app::IconeDoPrograma());
    qrv::ui::defineAreaMdi(ui->mdiArea);  // where CriaForm places MDI children
    m_ambiente = std::make_unique<AmbienteDoRelogio>(*this);
    // Built after the environment because it works on it; whatever the clock needs from the frame
    // goes through that object.
    m_relogio = std::make_unique<RelogioDoExpediente>(*m_ambiente);
    m_tmrRelogio.setObjectName(QStringLiteral("tmrRelogio"));
    m_tmrRelogio.setInterval(RelogioDoExpediente::kIntervaloMs);
    connect(&m_tmrRelogio, &QTimer::timeout, this, qrv::guarded([this] { tmrRelogioTimer(); }));
    m_tmrHora.setObjectName(QStringLiteral("tmrHora"));
    // One minute is enough for a panel that shows hours and minutes. This timer only refreshes the
    // shown time, while m_tmrRelogio drives the working-hours rules.
    m_tmrHora.setInterval(60 * 1000);
    connect(&m_tmrHora, &QTimer::timeout, this, qrv::guarded([this] { mostraHoraDoServidor(); }));
    // Login and CarregaOperacoes are not set here: while Login is empty FazerLoginClick ends the
    // program, and while CarregaOperacoes is empty posLogin calls SelecionaOperacoes instead.
    Etapas.IniciaPrograma = [](const QString& programa, const QStringList& argumentos) {
        return QProcess::startDetached(programa, argumentos);
    };
    Etapas.ProtocolosDevolvidos = MostraProtocolosDevolvidos;
    Etapas.Novidades = [this] { MostraNovidades(); };
    Etapas.MensagensInternas = [this] { ExibirMensagens(); };
    Etapas.PendenciasDeAceite = [this] { VerificaPendenciasDeAceite(); };
    Etapas.AtualizaCPF = [this] { AtualizarCPFUsuario(); };
    (new EstiloDaJanelaMdi)->setParent(this);  // the MDI windows' style (eventFilter)
    montaTela();
    // Must come before montaMenus: ligaComando looks each handler up in this table and disables
    // the entries whose handler is not there.
    registraAcoesDoQuadro();
    montaMenus(todasAsEntradas);
    // The frame previews the keys of every control it holds (F2, F3).
    qApp->installEventFilter(this);
}

TfrmPrincipalPai::~TfrmPrincipalPai() {
    // Cleared only while it is still this frame's area, so that an area set by another frame is
    // kept.
    if (qrv::ui::areaMdi() == ui->mdiArea) qrv::ui::defineAreaMdi(nullptr);
    // The handler set in FormCreate captures this frame, so it must not stay in force after the
    // frame is gone.
    qrv::setErrorHandler({});
    // Only the object made by this frame is taken out of objLocal; one that was there before
    // FormCreate belongs to someone else.
    if (m_localProprio && objLocal == m_localProprio.get()) objLocal = nullptr;
}

QMdiArea* TfrmPrincipalPai::AreaMdi() const { return ui->mdiArea; }

QString TfrmPrincipalPai::TextoDoPainel(int painel) const { return m_paineis.at(painel)->text(); }

void TfrmPrincipalPai::montaTela() {
    // Six panels, used by index elsewhere: system name, version, connection, login, user's name
    // and time. A change of order here has to be followed in atualizaRotulosEBarra and in the code
    // that writes the time.
    const int larguras[] = {100, 200, 200, 200, 200, 200};
    for (int i = 0; i < 6; ++i) {
        auto* painel = new QLabel(ui->StatusBar1);
        painel->setObjectName(QStringLiteral("StatusBar1Painel%1").arg(i));
        painel->setMinimumWidth(larguras[i]);
        ui->StatusBar1->addWidget(painel);
        m_paineis << painel;
    }

    QWidget* fundo = ui->mdiArea->viewport();
    auto rotulo = [fundo](const char* nome, int pontos, bool negrito) {
        auto* l = new QLabel(fundo);
        l->setObjectName(QLatin1String(nome));
        QFont f(QStringLiteral("Calibri"));
        f.setPointSize(pontos);
        f.setBold(negrito);
        l->setFont(f);
        // Lets clicks on a label go through to the MDI area behind it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    // Created before the other labels so that it lies beneath them, since posicionaRotulos
    // stretches it over the whole area.
    m_imgPrincipal = rotulo("ImgPrincipal", 10, false);
    m_imgPrincipal->setAlignment(Qt::AlignCenter);
    // The system's name is written twice: here in dark grey and in m_lblnmPrograma in the system's
    // colour. This one is created first and placed two pixels left and below, so it shows as a
    // shadow.
    m_lblNmPrograma2 = rotulo("lblNmPrograma2", 40, true);
    m_lblNmPrograma2->setStyleSheet(QStringLiteral("color: #202020;"));
    m_lblnmPrograma = rotulo("lblnmPrograma", 40, true);
    m_lbldsPrograma = rotulo("lbldsPrograma", 12, false);
    m_LBLUsuario = rotulo("LBLUsuario", 11, true);
    m_lblFilial = rotulo("lblFilial", 11, true);
    m_LblNmUsuario = rotulo("LblNmUsuario", 11, false);
    for (QLabel* l : {m_LBLUsuario, m_lblFilial, m_LblNmUsuario}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_edtPesquisaMenus = new EdicaoDaPesquisaDeMenus(this);
    m_edtPesquisaMenus->setObjectName(QStringLiteral("edtPesquisaMenus"));
    m_edtPesquisaMenus->setPlaceholderText(QStringLiteral("Localizar menu"));
    m_edtPesquisaMenus->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    m_edtPesquisaMenus->setMinimumWidth(180);
    ui->MNU->setCornerWidget(m_edtPesquisaMenus, Qt::TopRightCorner);
    m_edtPesquisaMenus->installEventFilter(this);
    connect(m_edtPesquisaMenus, &QLineEdit::textChanged, this, qrv::guarded([this](const QString& t) { PesquisaMenus(t); }));
}

void TfrmPrincipalPai::registraAcoesDoQuadro() {
    auto cadaJanela = [this](const std::function<void(QMdiSubWindow*)>& f) {
        for (QMdiSubWindow* s : ui->mdiArea->subWindowList()) f(s);
    };
    // The keys are the handler names used by the menu map, odd spellings included: a key that
    // differs by one letter leaves its entry disabled.
    m_acoesDoQuadro = {
        {QStringLiteral("FazerLoginClick"), [this] { FazerLoginClick(); }},
        {QStringLiteral("Reiniciarprograma1Click"), [this] { reiniciarPrograma(); }},
        {QStringLiteral("InstalarltimaVerso1Click"), [this] { instalarVersao(true); }},
        {QStringLiteral("InstalarPenltimaVerso1Click"), [this] { instalarVersao(false); }},
        {QStringLiteral("Fecharprograma1Click"), [this] { close(); }},
        {QStringLiteral("CalculadoradoWindows1Click"), [this] { abreCalculadora(); }},
        {QStringLiteral("FecharTodas1Click"),
         [this] {
             // The list is a copy in creation order, walked backwards so that the newest window
             // closes first. A window may refuse to close and the others are still asked.
             const auto janelas = ui->mdiArea->subWindowList();
             for (auto it = janelas.rbegin(); it != janelas.rend(); ++it) (*it)->close();
         }},
        {QStringLiteral("RestaurarTodas1Click"), [cadaJanela] { cadaJanela([](QMdiSubWindow* s) { s->showNormal(); }); }},
        {QStringLiteral("MinimizarTodas1Click"), [cadaJanela] { cadaJanela([](QMdiSubWindow* s) { s->showMinimized(); }); }},
        {QStringLiteral("OrganizaremCascata1Click"), [this] { ui->mdiArea->cascadeSubWindows(); }},
        {QStringLiteral("PaginadeSuporte1Click"),
         [] { QDesktopServices::openUrl(QUrl::fromUserInput(objLocal->PaginaDeSuporte)); }},
    };
}

// Gives the one menu of a path, building it on first use. Missing parent menus are built by
// recursion, and m_menus keeps the result so that entries sharing a path land in the same menu. A
// path that the map does not define throws.
QMenu* TfrmPrincipalPai::menuDoCaminho(const QString& caminho, bool todasAsEntradas) {
    if (const auto it = m_menus.find(caminho); it != m_menus.end()) return it->second;
    const auto& menus = qrv::app::MenusDoMapa();
    const auto def = std::find_if(menus.begin(), menus.end(),
                                  [&](const qrv::app::MenuDoMapa& m) { return caminho == QString::fromUtf8(m.caminho); });
    if (def == menus.end()) throw std::logic_error(("Menu sem definição: " + caminho).toStdString());
    QMenu* menu = nullptr;
    const QString legenda = QString::fromUtf8(def->legenda);
    // For "A > B" the cut is at 1, so left(1) gives the parent "A"; for "A" alone it is -1 and the
    // menu goes straight to the menu bar.
    const qsizetype corte = caminho.lastIndexOf(QLatin1String(" > "));
    // A popup hangs from no other menu: it belongs to the frame and is opened by a tool bar
    // button.
    if (def->popup)
        menu = new QMenu(this);
    else if (corte < 0)
        menu = ui->MNU->addMenu(legenda);
    else
        menu = menuDoCaminho(caminho.left(corte), todasAsEntradas)->addMenu(legenda);
    menu->setObjectName(QString::fromUtf8(def->nome));
    menu->setToolTipsVisible(true);
    menu->menuAction()->setObjectName(QString::fromUtf8(def->nome));
    qrv::ui::setTag(menu->menuAction(), def->codigo);
    // A menu itself counts as available; aplicaDireitos can still disable it by its code.
    menu->menuAction()->setProperty(kDisponivel, true);
    m_acoesDoMapa << menu->menuAction();
    // The list of open windows is made again each time this menu opens, so it needs no update when
    // windows come and go.
    if (menu->objectName() == QLatin1String("Janela1"))
        connect(menu, &QMenu::aboutToShow, this, qrv::guarded([this] { montaListaDeJanelas(); }));
    m_menus[caminho] = menu;
    return menu;
}

// Ties an action to what it runs. With a class it opens that window, even if a handler is also
// given; with a handler alone it runs the frame's own action; with neither it is only a title and
// stays available. The code goes into the tag, by which aplicaDireitos asks for the user's right.
void TfrmPrincipalPai::ligaComando(QAction* acao, const QString& manipulador, const QString& classe, Abertura abertura,
                                   int codigo) {
    qrv::ui::setTag(acao, codigo);
    m_acoesDoMapa << acao;
    if (manipulador.isEmpty() && classe.isEmpty()) {
        acao->setProperty(kDisponivel, true);
        return;
    }
    MarcaComoComando(acao);
    // An entry is available when its class is registered or its handler is in m_acoesDoQuadro. The
    // answer is kept in the property because aplicaDireitos enables actions again and must leave
    // these disabled.
    const bool disponivel = classe.isEmpty() ? m_acoesDoQuadro.count(manipulador) > 0
                                             : RegistroDeJanelas::procura(classe) != nullptr;
    acao->setProperty(kDisponivel, disponivel);
    if (!disponivel) {
        // A hint only: as a status tip it would stay in the status bar over its panels.
        acao->setToolTip(kEmConstrucao);
        acao->setEnabled(false);
        return;
    }
    // The strings are captured by value, as the action fires long after this call has returned.
    // The at() finds its handler because an entry without one returned above.
    connect(acao, &QAction::triggered, this, qrv::guarded([this, manipulador, classe, abertura] {
        if (classe.isEmpty())
            m_acoesDoQuadro.at(manipulador)();
        else
            AbreJanela(classe, abertura);
    }));
}

void TfrmPrincipalPai::montaMenus(bool todasAsEntradas) {
    for (const auto& e : qrv::app::EntradasDoMenu()) {
        // Menus are made only when an entry asks for them, so a menu whose entries are all skipped
        // here does not appear at all.
        if (!e.doQuadro && !todasAsEntradas) continue;
        QMenu* menu = menuDoCaminho(QString::fromUtf8(e.caminho), todasAsEntradas);
        const QString legenda = QString::fromUtf8(e.legenda);
        if (legenda == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* acao = menu->addAction(legenda);
        acao->setObjectName(e.nomeDoItem());
        // A hidden entry is still created and tied to its command; it is just not shown.
        acao->setVisible(!e.oculto);
        ligaComando(acao, QString::fromUtf8(e.manipulador), QString::fromUtf8(e.classe), e.abertura, e.codigo);
    }
    for (const auto& b : qrv::app::BotoesDaBarra()) {
        if (!b.doQuadro && !todasAsEntradas) continue;
        if (QLatin1String(b.nome) == QLatin1String("-")) {
            ui->TLB->addSeparator();
            continue;
        }
        const QString dica = QString::fromUtf8(b.dica);
        auto* acao = new QAction(b.texto ? QString::fromUtf8(b.texto) : dica, this);
        acao->setObjectName(QString::fromUtf8(b.nome));
        acao->setToolTip(dica);
        const QString suspenso = QString::fromUtf8(b.menuSuspenso);
        if (!suspenso.isEmpty()) acao->setMenu(menuDoCaminho(suspenso, todasAsEntradas));
        ligaComando(acao, QString::fromUtf8(b.manipulador), QString::fromUtf8(b.classe), b.abertura, b.codigo);
        ui->TLB->addAction(acao);
        // The button exists only once the action is on the tool bar, so this comes after
        // addAction. With a menu it opens at a simple click, without the need to hold the button
        // down.
        if (auto* botao = qobject_cast<QToolButton*>(ui->TLB->widgetForAction(acao))) {
            botao->setObjectName(acao->objectName());
            if (!suspenso.isEmpty()) botao->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

void TfrmPrincipalPai::aplicaDireitos() {
    // Both conditions are needed: an existing command without the right stays disabled, and so
    // does a missing command even for a user with the right. It runs again after each login
    // because the rights follow the user.
    for (QAction* acao : std::as_const(m_acoesDoMapa))
        acao->setEnabled(acao->property(kDisponivel).toBool() && objLocal->Permitido(qrv::ui::tag(acao)));
}

// Prepares the error handler and objLocal, then does the first login. False means that the program
// was ended on the way, such as by a login given up.
bool TfrmPrincipalPai::FormCreate(const QStringList& argumentos) {
    PrimeiraExecucao = true;
    Parametros = ParametrosDeLogin::DaLinhaDeComando(argumentos);
    // Set before the login so that its failures already reach AppException.
    qrv::setErrorHandler([this](const QString& mensagem) { AppException(mensagem); });
    // An objLocal made by someone else is used as it is; the frame makes one, and owns it, only
    // when there is none.
    if (!objLocal) {
        m_localProprio = std::make_unique<TLocal>();
        objLocal = m_localProprio.get();
    }
    // Keeps the label's initial picture, which aplicaImagemDaEmpresa puts back when no stored
    // picture applies.
    ImagemPadrao = m_imgPrincipal->pixmap();
    FazerLoginClick();
    return !m_encerrado;
}

void TfrmPrincipalPai::AppException(const QString& mensagem) {
    const QString texto = QStringLiteral("ACONTECEU UM ERRO: \r") + mensagem;
    if (objLocal)
        MSG_OK(texto, true);
    else
        qrv::ui::dialogos().mensagem(tituloDaAplicacao(), texto, qrv::ui::Icone::Erro, qrv::ui::Botoes::Ok);
}

void TfrmPrincipalPai::FazerLoginClick() {
    m_tmrRelogio.start();
    if (temJanelaAberta()) {
        MSG_OK(QStringLiteral("Feche todas as janelas antes de Fazer Login."));
        return;
    }
    // The flag drops before the call, so only the first attempt is told that it is the first,
    // whatever its result.
    const bool primeiroLogin = m_primeiroLogin;
    m_primeiroLogin = false;
    // A refused login ends the program even when another user was logged in before: the frame does
    // not go back to the earlier login.
    if (!Etapas.Login || !Etapas.Login(primeiroLogin)) {
        EncerraPrograma();
        return;
    }
    aplicaImagemDaEmpresa();
    Parametros.LimpaAposLogin();
    if (objLocal->Logado) {
        // Set again for each login. A step that clears it makes posLogin skip the steps after it.
        objLocal->ContinuaAposLogin = true;
        posLogin();
    }
    atualizaRotulosEBarra();
    objLocal->MetodosAposLogin();
    tmrRelogioTimer();
    // The server is asked once per login; from then on the shown time is this reading plus the
    // elapsed counter, so changing the workstation's clock does not move it.
    m_horaDoServidor = DataServidor();
    m_desdeAHoraDoServidor.start();
    mostraHoraDoServidor();
    m_tmrHora.start();
    // On a later login the flag has already been used up by the first activation, so it is set
    // again and FormActivate is called directly. On the first login it is still true and the
    // window's own activation does the work.
    if (!PrimeiraExecucao) {
        PrimeiraExecucao = true;
        FormActivate();
    }
}

// Picks the background picture and label colour among the rows in force today: the user's own
// company comes first, then the rows meant for all companies. With no row in force the initial
// picture comes back.
void TfrmPrincipalPai::aplicaImagemDaEmpresa() {
    Query empresa(DM->ADOConnection1);
    empresa.setSql(QStringLiteral("SELECT E.nmFantasia FROM tbgEmpresa E JOIN tbgFilial F ON F.idEmpresa = E.idEmpresa "
                                  "WHERE F.idFilial = :filial"));
    empresa.bind(QStringLiteral("filial"), objLocal->idFilialUsuario);
    empresa.open();
    const QString nmFantasia = empresa.eof() ? QString() : empresa.asString(QStringLiteral("nmFantasia"));

    const QDateTime agora = DataServidor();
    Query imagens(DM->ADOConnection1);
    imagens.setSql(QStringLiteral("SELECT imgPrincipal, cdCorLabels, nmFantasiaEmpresa FROM segImagemSistemas "
                                  "WHERE dtInicio <= :agora AND dtFim >= :ontem "
                                  "AND (nmFantasiaEmpresa = :empresa OR nmFantasiaEmpresa = :todas) "
                                  "ORDER BY idImagem"));
    imagens.bind(QStringLiteral("agora"), agora);
    // Going back one day keeps a row in force through its last day. With dtFim stored as the 10th
    // at 00:00, a login on the 10th at 15:00 compares it with the 9th at 15:00 and accepts it; on
    // the 11th at 15:00 it is refused.
    imagens.bind(QStringLiteral("ontem"), agora.addDays(-1));
    imagens.bind(QStringLiteral("empresa"), nmFantasia);
    imagens.bind(QStringLiteral("todas"), kTodasAsEmpresas);
    imagens.open();
    if (imagens.eof()) {
        m_imgPrincipal->setPixmap(ImagemPadrao);
        return;
    }
    // The first pass looks for the company's name and the second, only if that found nothing, for
    // kTodasAsEmpresas. Rows come by idImagem, so within a pass the lowest id wins.
    int escolhida = -1;
    for (int passo = 0; passo < 2 && escolhida < 0; ++passo) {
        const QString procurado = passo == 0 ? nmFantasia : kTodasAsEmpresas;
        for (imagens.first(); !imagens.eof(); imagens.next())
            if (imagens.asString(QStringLiteral("nmFantasiaEmpresa")) == procurado) {
                escolhida = imagens.recNo();
                break;
            }
    }
    imagens.moveTo(escolhida);
    QPixmap imagem;
    imagem.loadFromData(imagens.value(QStringLiteral("imgPrincipal")).toByteArray());
    m_imgPrincipal->setPixmap(imagem);
    // An unknown colour text keeps the current colour instead of stopping the set-up after login.
    if (const auto cor = corDoTexto(imagens.asString(QStringLiteral("cdCorLabels")).trimmed())) objLocal->CorFontesLogin = *cor;
}

void TfrmPrincipalPai::posLogin() {
    // Read anew before each step, because any step may clear ContinuaAposLogin and so stop the
    // ones after it.
    const auto segue = [] { return objLocal->ContinuaAposLogin; };
    if (segue()) {
        Query cqa(DM->ADOConnection1);
        cqa.setSql(QStringLiteral("SELECT idUsuario FROM cqaUsuario WHERE idUsuarioCorporativo = :usuario"));
        cqa.bind(QStringLiteral("usuario"), objLocal->idUsuario);
        cqa.open();
        // A user without a row in cqaUsuario gets 0, which also wipes the value left by an earlier
        // login.
        objLocal->idUsuarioCQA = cqa.eof() ? 0 : cqa.asInteger(QStringLiteral("idUsuario"));
    }
    if (segue() && Etapas.Novidades) Etapas.Novidades();
    if (segue() && Etapas.MensagensInternas) Etapas.MensagensInternas();
    if (segue()) {
        // The operations are loaded before aplicaDireitos, which then asks objLocal for the right
        // to each action.
        if (Etapas.CarregaOperacoes) Etapas.CarregaOperacoes();
        else objLocal->SelecionaOperacoes();
        aplicaDireitos();
        objLocal->nnLogoEmpresaUsuario = LogomarcaDaEmpresa(objLocal->idFilialUsuario);
    }
    // The workstation's own clock is left alone: every "now" of the program is read from the server.
}

void TfrmPrincipalPai::atualizaRotulosEBarra() {
    m_LBLUsuario->setText(objLocal->nmLogin.toUpper());
    m_lblFilial->setText(objLocal->nmFilial.toUpper());
    m_LblNmUsuario->setText(objLocal->Nome);
    m_lblnmPrograma->setText(objLocal->nmSistema);
    m_lblNmPrograma2->setText(objLocal->nmSistema);
    QPalette p = m_lblnmPrograma->palette();
    if (objLocal->CorSistema.isValid()) p.setColor(QPalette::WindowText, objLocal->CorSistema);
    m_lblnmPrograma->setPalette(p);
    m_lbldsPrograma->setText(objLocal->dsSistema);
    m_paineis[0]->setText(objLocal->nmSistema);
    m_paineis[1]->setText(QStringLiteral("Versão: ") + objLocal->Versao);
    // Without a connection the panel shows the prefix alone.
    m_paineis[2]->setText(QStringLiteral("Conexão: ") + (objLocal->Conexao ? objLocal->Conexao->NomeDaConexao : QString()));
    m_paineis[3]->setText(objLocal->nmLogin.toUpper());
    m_paineis[4]->setText(objLocal->Nome);
    // The sizes have to follow the new texts before posicionaRotulos runs, as it aligns by width
    // and stacks by height.
    for (QLabel* l : {m_lblnmPrograma, m_lblNmPrograma2, m_lbldsPrograma, m_LBLUsuario, m_lblFilial, m_LblNmUsuario})
        l->adjustSize();
    posicionaRotulos();
}

void TfrmPrincipalPai::posicionaRotulos() {
    const QWidget* fundo = ui->mdiArea->viewport();
    m_imgPrincipal->setGeometry(0, 0, fundo->width(), fundo->height());
    m_lblnmPrograma->move(16, 8);
    m_lblNmPrograma2->move(14, 10);
    m_lbldsPrograma->move(18, 8 + m_lblnmPrograma->height());
    int y = 8;
    for (QLabel* l : {m_LBLUsuario, m_lblFilial, m_LblNmUsuario}) {
        // Right edges end 16 pixels from the border: in an area 1000 wide, a label 120 wide goes
        // to x = 1000 - 16 - 120 = 864. Each next label starts 2 pixels below the one before.
        l->move(fundo->width() - 16 - l->width(), y);
        y += l->height() + 2;
    }
}

void TfrmPrincipalPai::mostraHoraDoServidor() {
    // Before the first login has read the server's time there is nothing to show.
    if (!m_horaDoServidor.isValid()) return;
    // With 08:00:30 read from the server and 90000 ms elapsed, the panel shows 08:02.
    const QDateTime agora = m_horaDoServidor.addMSecs(m_desdeAHoraDoServidor.elapsed());
    m_paineis.at(5)->setText(agora.time().toString(QStringLiteral("hh:mm")));
}

void TfrmPrincipalPai::tmrRelogioTimer() { m_relogio->Tick(*objLocal); }

void TfrmPrincipalPai::FormActivate() {
    if (!PrimeiraExecucao) return;
    // Dropped before the steps run: the dialogs they open take the activation and give it back,
    // and changeEvent would start the steps again.
    PrimeiraExecucao = false;
    if (Etapas.ProtocolosDevolvidos) Etapas.ProtocolosDevolvidos();
    if (Etapas.PendenciasDeAceite) Etapas.PendenciasDeAceite();
    if (m_encerrado) return;  // a pending acceptance ended the program
    limiteDePendencias();
    // Asked last, and only for a user with an id who has no CPF recorded.
    if (objLocal->CPF.isEmpty() && objLocal->idUsuario > 0 && Etapas.AtualizaCPF) Etapas.AtualizaCPF();
}

void TfrmPrincipalPai::limiteDePendencias() {
    if (!objLocal->flLimitaFunerarioGestorPendencias) return;
    const int minutos = qrv::app::ParametroInteiro(9239);
    MSG_OK(QStringLiteral("Você Possui Pendências de Aceite.\rVocê Terá Apenas %1 Mintuos de Uso do sistema.\r"
                          "Corrija as pendências para se ter o uso liberado sem restrições")
               .arg(minutos));
    // The server's time is read after the message, and the limit counts from there: 30 minutes add
    // 30 * 60 = 1800 seconds. The product is made in 64 bits.
    m_relogio->DataHoraFinalBloqueio = DataServidor().addSecs(static_cast<qint64>(minutos) * 60);
}

// Opens a registered window and returns it. The result is null for a class that is not registered
// and for a modal window, which has already been closed and freed when this returns.
TfrmSimples* TfrmPrincipalPai::AbreJanela(const QString& classe, Abertura abertura) {
    const TClasseJanela* registrada = RegistroDeJanelas::procura(classe);
    if (!registrada) return nullptr;
    if (abertura == Abertura::MdiDupla) {
        // The contract and event registers may run twice: a main window and an auxiliary one,
        // told apart by their captions.
        const auto abertas = ui->mdiArea->subWindowList();
        const auto temLegenda = [&](const QString& l) {
            return std::any_of(abertas.begin(), abertas.end(),
                               [&](QMdiSubWindow* s) { return s->widget() && s->widget()->windowTitle() == l; });
        };
        const QString principal = qrv::app::LegendaPrincipalDaJanelaDupla(classe);
        const QString auxiliar = qrv::app::LegendaAuxiliarDaJanelaDupla(classe);
        // The first free caption is taken: the main one, or the auxiliary one while a window with
        // the main caption is listed. With both in use the caption is empty and the opening goes
        // on to the common path below.
        const QString legenda = !temLegenda(principal) ? principal : !temLegenda(auxiliar) ? auxiliar : QString();
        if (!legenda.isEmpty()) {
            TfrmSimples* janela = registrada->cria();
            janela->setProperty("ClasseDaJanela", registrada->nome);
            janela->setWindowTitle(legenda);
            QMdiSubWindow* sub = janela->MostraNaAreaMdi(*ui->mdiArea);
            if (legenda == auxiliar) sub->move(25, 25);
            return janela;
        }
    }
    TfrmSimples* janela = nullptr;
    if (abertura == Abertura::Modal) {
        objLocal->CriaForm(*registrada, janela, true);
        delete janela;  // the main window releases the window it opened modally
        return nullptr;
    }
    objLocal->CriaForm(*registrada, janela, false);
    // A pointer still null after CriaForm means that no new window was made.
    if (janela) return janela;
    QMdiSubWindow* ativa = ui->mdiArea->activeSubWindow();  // an open one was brought to the front
    return ativa ? qobject_cast<TfrmSimples*>(ativa->widget()) : nullptr;
}

// Closes the windows from the newest to the oldest and tells whether none is left showing. With
// semPerguntar they are deleted instead of asked, so none can refuse and unsaved editing is lost.
bool TfrmPrincipalPai::fechaJanelas(bool semPerguntar) {
    const auto janelas = ui->mdiArea->subWindowList();
    for (auto it = janelas.rbegin(); it != janelas.rend(); ++it) {
        if (semPerguntar)
            delete *it;
        else
            (*it)->close();
    }
    return !temJanelaAberta();
}

bool TfrmPrincipalPai::temJanelaAberta() const {
    // A closed window stays in the list, hidden, until it is deleted.
    const auto janelas = ui->mdiArea->subWindowList();
    return std::any_of(janelas.begin(), janelas.end(), [](QMdiSubWindow* s) { return !s->isHidden(); });
}

// Ends the program in one or two rounds. The first asks the windows to close; if one stays open,
// m_fimAdiado is set and the next call deletes the windows without asking. Once the end is
// decided, further calls do nothing.
void TfrmPrincipalPai::EncerraPrograma() {
    if (m_encerrado) return;
    if (!fechaJanelas(m_fimAdiado)) {
        // A window refused to close (its user chose to keep editing): the next tick ends the program.
        m_fimAdiado = true;
        if (!m_tmrRelogio.isActive()) m_tmrRelogio.start();
        return;
    }
    // Set before exit() so that closeEvent lets the window go without a question. During the first
    // login no event loop may be running yet for exit() to stop, and then FormCreate reports the
    // end through this flag.
    m_encerrado = true;
    m_tmrRelogio.stop();
    QCoreApplication::exit(0);
}

void TfrmPrincipalPai::reiniciarPrograma() {
    if (MSG_SIM_NAO(QStringLiteral("Deseja reiniciar o aplicativo?")) != qrv::ui::mrYes) return;
    // Windows are asked before the new instance starts, so one that refuses cancels the restart
    // and no second program is left running.
    if (!fechaJanelas(false)) return;
    // The new instance opens the login window with the login filled in: the password never goes on a
    // command line.
    const QStringList argumentos{QStringLiteral("Login=") + objLocal->nmLogin,
                                 QStringLiteral("Filial=") + QString::number(objLocal->idFilialUsuario)};
    Etapas.IniciaPrograma(QCoreApplication::applicationFilePath(), argumentos);
    EncerraPrograma();
}

// Installs the version picked by VersaoParaInstalar after the user agrees: download, save, close
// the windows, start the installer, end. The program keeps running when any step before the start
// fails.
void TfrmPrincipalPai::instalarVersao(bool ultima) {
    const VersaoPublicada v = VersaoParaInstalar(DM->ADOConnection1, objLocal->nmSistema, ultima);
    if (MSG_SIM_NAO(QStringLiteral("A versão que será instalada é: ") + v.nnVersao +
                    QStringLiteral("\r\rDESEJA INSTALAR?")) != qrv::ui::mrYes)
        return;
    const QString arquivo = ArquivoDoInstalador(v);
    QByteArray dados;
    // An empty text means success; otherwise it is the message for the user. The bytes stay in
    // memory and reach the disk only after this answer.
    const QString falha = BaixaInstaladorConferido(v, objLocal->PaginaDeSuporte, dados,
                                                   [](const QString& url, QByteArray& d) { return BaixaArquivo(url, d); });
    if (!falha.isEmpty()) {
        MSG_OK(falha, true);
        return;
    }
    // The installer is saved before the windows are closed, so a failed write costs the user no
    // open window.
    if (!GravaInstalador(arquivo, dados) || !fechaJanelas(false)) return;
    Etapas.IniciaPrograma(arquivo, ArgumentosDoInstalador(v, objLocal->nmLogin, objLocal->idFilialUsuario));
    EncerraPrograma();
}

void TfrmPrincipalPai::abreCalculadora() {
    for (const char* programa : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString caminho = QStandardPaths::findExecutable(QLatin1String(programa));
        // A program that is found but does not start gives way to the next name; the message
        // appears only after the last one.
        if (!caminho.isEmpty() && Etapas.IniciaPrograma(caminho, {})) return;
    }
    MSG_OK(QStringLiteral("Calculadora não encontrada."), true);
}

void TfrmPrincipalPai::montaListaDeJanelas() {
    QMenu* menu = m_menus.at(QStringLiteral("Janela"));
    // The marked actions are those added at the last opening. The menu's fixed entries carry no
    // mark and stay.
    for (QAction* a : menu->actions())
        if (a->property("qrvListaDeJanelas").toBool()) delete a;
    const auto janelas = ui->mdiArea->subWindowList();
    // Leaves before the separator is added, so that an empty list does not end in a loose line.
    if (janelas.isEmpty()) return;
    QAction* separador = menu->addSeparator();
    separador->setProperty("qrvListaDeJanelas", true);
    int n = 0;
    for (QMdiSubWindow* s : janelas) {
        // The first window reads "&1 Title", where the ampersand makes the number its key.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(s->windowTitle()));
        a->setProperty("qrvListaDeJanelas", true);
        a->setCheckable(true);
        a->setChecked(s == ui->mdiArea->activeSubWindow());
        // The QPointer turns null if the window is deleted before its entry is chosen, and the
        // click then does nothing.
        connect(a, &QAction::triggered, this, qrv::guarded([this, p = QPointer<QMdiSubWindow>(s)] {
            if (p) ui->mdiArea->setActiveSubWindow(p);
        }));
    }
}

// Runs at each change of the search text, including the clearing done by the code itself. It makes
// the list on first need, fills it with the menu paths found and hides it when there is no text or
// no match.
void TfrmPrincipalPai::PesquisaMenus(const QString& texto) {
    if (!m_lsbPesquisaMenus) {
        m_lsbPesquisaMenus = new QListWidget(this);
        m_lsbPesquisaMenus->setObjectName(QStringLiteral("lsbPesquisaMenus"));
        m_lsbPesquisaMenus->installEventFilter(this);
        // A path clicked is the entry chosen, as Enter on it.
        connect(m_lsbPesquisaMenus, &QListWidget::itemClicked, this, qrv::guarded([this] { ExecutarMenuSelecionado(); }));
    }
    m_lsbPesquisaMenus->clear();
    m_achados.clear();
    if (texto.isEmpty()) {
        m_lsbPesquisaMenus->hide();
        return;
    }
    m_achados = ListarMenus(ui->MNU->actions(), texto);
    // Row n of the list is m_achados[n]; ExecutarMenuSelecionado depends on this, so both are
    // emptied and filled together and the list must not be sorted on its own.
    for (const auto& achado : m_achados) m_lsbPesquisaMenus->addItem(achado.caminho);
    // Under the edit, right edges together, twice the edit's width or as wide as its longest path;
    // always inside the window, so no path is cut at the screen's edge.
    const QPoint canto = m_edtPesquisaMenus->mapTo(this, QPoint(m_edtPesquisaMenus->width(), m_edtPesquisaMenus->height()));
    int largura = m_edtPesquisaMenus->width() * 2;
    for (const auto& achado : m_achados)
        largura = std::max(largura, m_lsbPesquisaMenus->fontMetrics().horizontalAdvance(achado.caminho));
    largura = std::min(largura + 2 * m_lsbPesquisaMenus->frameWidth() +
                           m_lsbPesquisaMenus->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                       width());
    const int direita = std::min(canto.x(), width());
    const int topo = canto.y() + 1;
    // With an edit 180 wide ending at x = 1000 in a window 1000 wide, short paths, a frame of 1
    // and a scroll bar of 16, the width is 360 + 2 + 16 + 8 = 386 and the list starts at x = 614.
    // The height is 198, or less when the window ends sooner.
    m_lsbPesquisaMenus->setGeometry(std::max(direita - largura, 0), topo, largura, std::min(198, height() - topo));
    m_lsbPesquisaMenus->setVisible(!m_achados.empty());
    if (!m_achados.empty()) m_lsbPesquisaMenus->raise();
}

void TfrmPrincipalPai::ExecutarMenuSelecionado() {
    if (!m_lsbPesquisaMenus) return;
    const int linha = m_lsbPesquisaMenus->currentRow();
    // With no row selected currentRow() is -1 and nothing is run.
    if (linha < 0 || linha >= static_cast<int>(m_achados.size())) return;
    // A copy and not a reference: clearing the edit below runs PesquisaMenus, which empties
    // m_achados.
    const ItemDeMenuEncontrado achado = m_achados[static_cast<size_t>(linha)];
    // The search is done: its list goes away before the chosen window opens (a window that opens a
    // picker at once would have it over its picker).
    m_edtPesquisaMenus->clear();
    if (m_lsbPesquisaMenus) m_lsbPesquisaMenus->hide();
    // The refusals are told apart by the property: a command that does not exist in the program is
    // under construction, while any other refusal is shown as a lack of permission.
    if (PodeExecutar(achado))
        achado.acao->trigger();
    else if (achado.acao && !achado.acao->property(kDisponivel).toBool())
        MSG_OK(kEmConstrucao);
    else
        MSG_OK(QStringLiteral("Usuário sem permissão para acessar este menu."), true);
}

// Being installed on the application, it sees the events of every object, so each test names the
// object or type it wants. True swallows the event; the rest goes on to the base.
bool TfrmPrincipalPai::eventFilter(QObject* objeto, QEvent* evento) {
    // Coming back to the search edit starts a new search, and clearing the text also hides the old
    // list.
    if (evento->type() == QEvent::FocusIn && objeto == m_edtPesquisaMenus) m_edtPesquisaMenus->clear();
    // Each MDI window takes the style of the frame's MDI windows once it is fully built (polished).
    if (evento->type() == QEvent::ChildPolished && objeto == ui->mdiArea->viewport()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(evento)->child());
        auto* estilo = findChild<EstiloDaJanelaMdi*>();
        if (sub && sub->style() != estilo) sub->setStyle(estilo);
    }
    if (evento->type() != QEvent::KeyPress) return QMainWindow::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == m_edtPesquisaMenus) {
        if (tecla->key() == Qt::Key_Escape) {
            // The text is cleared while the list still exists, since that runs PesquisaMenus,
            // which works on the list.
            m_edtPesquisaMenus->clear();
            delete m_lsbPesquisaMenus;
            return true;
        }
        if (tecla->key() == Qt::Key_Down && m_lsbPesquisaMenus && m_lsbPesquisaMenus->count() > 0) {
            m_lsbPesquisaMenus->setFocus();
            // Selecting the first row lets Enter run it straight away, with no further arrow key.
            m_lsbPesquisaMenus->setCurrentRow(0);
            return true;
        }
    } else if (objeto == m_lsbPesquisaMenus) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            ExecutarMenuSelecionado();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            m_edtPesquisaMenus->setFocus();
            m_edtPesquisaMenus->clear();
            return true;
        }
    }
    auto* controle = qobject_cast<QWidget*>(objeto);
    const bool semModificador = (tecla->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) == 0;
    // Controls of MDI windows have the frame as their window(), so F2 and F3 work there too; a
    // separate dialog is its own window and keeps these keys.
    if (controle && controle->window() == this && semModificador) {
        if (tecla->key() == Qt::Key_F2) {
            FazerLoginClick();
            return true;
        }
        if (tecla->key() == Qt::Key_F3) {
            m_edtPesquisaMenus->setFocus();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TfrmPrincipalPai::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window gets a show event again after being hidden, but the title, the clock's warnings and
    // the first focus are set only once. objLocal must already exist here.
    if (m_mostrada) return;
    m_mostrada = true;
    setWindowTitle(tituloDaAplicacao() + QStringLiteral(" - Versão ") + objLocal->Versao);
    m_relogio->AvisouTempo = false;
    m_relogio->AvisoFechamento = false;
    posicionaRotulos();
    m_edtPesquisaMenus->setFocus();
}

void TfrmPrincipalPai::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The same event also comes when the activation is lost, hence the isActiveWindow() test. The
    // flag limits the steps to the first activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && PrimeiraExecucao)
        qrv::runGuarded([this] { FormActivate(); });
}

void TfrmPrincipalPai::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The labels are in no layout, so they have to be placed again at each new size.
    posicionaRotulos();
}

// After EncerraPrograma the close is accepted without questions. Otherwise windows still showing
// in the MDI area stop it, and with none left the user's answer decides.
void TfrmPrincipalPai::closeEvent(QCloseEvent* event) {
    if (m_encerrado) {
        event->accept();
        return;
    }
    if (temJanelaAberta()) {
        MSG_OK(QStringLiteral("Feche todas as janelas primeiro."));
        event->ignore();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente sair do programa?")) == qrv::ui::mrYes)
        event->accept();
    else
        event->ignore();
}
