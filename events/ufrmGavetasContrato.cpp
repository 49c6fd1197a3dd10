/*
 * Lists the drawers of one plot so that one can be chosen. The opener's keys must be set before
 * the window is shown, because FormShow loads everything from them: the plot type for the title
 * and headings, the event type's flags, then the rows. Those flags act twice, first on which
 * drawers are listed and then on whether OK accepts an occupied one. GavetaEscolhida and
 * CodigoEscolhido read the result from the current selection.
 */
#include "events/ufrmGavetasContrato.h"

#include "ui_ufrmGavetasContrato.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/JazigoDoEvento.h"
#include "events/ListasDoEvento.h"
#include "events/TipoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

QRV_REGISTRA_JANELA(TfrmGavetasContrato)

TfrmGavetasContrato::TfrmGavetasContrato(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmGavetasContrato>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lstGavetas = ui->lstGavetas;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;
    // Widths in the order MontaGavetas fills the columns: drawer code, occupant, member flag, plot
    // code, place.
    const int larguras[] = {70, 180, 60, 90, 150};
    for (int i = 0; i < 5; ++i) lstGavetas->setColumnWidth(i, larguras[i]);
    qrv::eventos::PreparaListaDoEvento(lstGavetas);
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    // A double click goes through the same checks as OK, so it cannot slip past the
    // occupied-drawer rule.
    connect(lstGavetas, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

TfrmGavetasContrato::~TfrmGavetasContrato() = default;

void TfrmGavetasContrato::FormShow() {
    TfrmSimples::FormShow();
    MontaInformacoes();
    // Has to run before MontaGavetas, which builds its filter from the two flags set here.
    MontaTipoEvento();
    MontaGavetas();
    lstGavetas->setFocus();
}

void TfrmGavetasContrato::MontaInformacoes() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT J.cdJazigo, T.flVertical, T.nmTipoJazigo FROM vwJazigo J "
                            "JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo WHERE J.idJazigo = :j"));
    q.bind(QStringLiteral("j"), idJazig).open();
    // When the plot is not found the title and headings stay as the form defines them.
    if (q.isEmpty()) return;
    const QString tipo = q.asString(QStringLiteral("nmTipoJazigo")).trimmed();
    setWindowTitle(tipo);
    if (q.asFlag(QStringLiteral("flVertical"))) {
        // The first word of the type names the drawers ("Corpario" for a vertical plot).
        const QString palavra = qrv::eventos::PrimeiraPalavraDoTipo(tipo);
        // With palavra "Corpario" and contract "123" the title reads "Corpario do Contrato: 123"
        // and the fourth heading "Cód. corpario". The first heading is a fixed text and does not
        // follow palavra.
        lblTitulo->setText(palavra + QStringLiteral(" do Contrato: ") + cdContrato);
        lstGavetas->headerItem()->setText(0, QStringLiteral("Corpario"));
        lstGavetas->headerItem()->setText(3, QStringLiteral("Cód. ") + palavra.toLower());
    } else {
        lblTitulo->setText(QStringLiteral("Gavetas do Contrato: ") + cdContrato);
    }
}

void TfrmGavetasContrato::MontaTipoEvento() {
    const TTipoEvento tipo = qrv::eventos::LeTipoDeEvento(DM->ADOConnection1, idTipoEvento);
    // Key 0 is taken as no such event type; the flags then keep the values they had.
    if (tipo.idTipoEvento == 0) return;
    // The flags are only raised here, never lowered, so a true set by the opener beforehand stays
    // true.
    if (tipo.flCadastraFalecido || tipo.flCadastraMembro) FlCadastro = true;
    if (tipo.flOcupaGaveta) ocupaGaveta = true;
}

void TfrmGavetasContrato::MontaGavetas() {
    // A type that registers and occupies takes free drawers only; any other type sees every drawer of
    // the plot (an occupying type is then refused a drawer that holds somebody, at OK).
    const bool soLivres = FlCadastro && ocupaGaveta;
    qrv::db::Query q(DM->ADOConnection1);
    // The persons are outer joined so that empty drawers stay in the list; COALESCE takes the
    // deceased's name first, then the body member's, and gives NULL for an empty drawer. With
    // :livres = 0 the filter is off. With :livres = 1 a drawer whose idFalecido is 7 fails the IS
    // NULL test and is left out.
    q.setSql(QStringLiteral(
        "SELECT G.idGaveta, G.cdGaveta, COALESCE(F.nmFalecido, C.nmPessoa) AS nmPessoa, "
        "CASE WHEN G.idMembroCorpo IS NOT NULL THEN 'SIM' ELSE 'NÃO' END AS Membro, J.cdJazigo, L.nmLocal "
        "FROM qrvGaveta G JOIN vwJazigo J ON J.idJazigo = G.idJazigo JOIN qrvLocal L ON L.idLocal = J.idLocal "
        "LEFT OUTER JOIN qrvFalecido F ON F.idFalecido = G.idFalecido "
        "LEFT OUTER JOIN qrvMembroCorpo C ON C.idMembroCorpo = G.idMembroCorpo "
        "WHERE G.idJazigo = :j AND (:livres = 0 OR (G.idFalecido IS NULL AND G.idMembroCorpo IS NULL)) "
        "ORDER BY L.nmLocal, J.cdJazigo, G.cdGaveta"));
    q.bind(QStringLiteral("j"), idJazig).bind(QStringLiteral("livres"), soLivres ? 1 : 0).open();
    // Showing the window again rebuilds the list instead of appending to it.
    lstGavetas->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{
            q.asString(QStringLiteral("cdGaveta")).trimmed(), q.asString(QStringLiteral("nmPessoa")).trimmed(),
            q.asString(QStringLiteral("Membro")), q.asString(QStringLiteral("cdJazigo")).trimmed(),
            q.asString(QStringLiteral("nmLocal")).trimmed()});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idGaveta")));
        lstGavetas->addTopLevelItem(item);
    }
}

int TfrmGavetasContrato::GavetaEscolhida() const { return qrv::eventos::ChaveDaLinhaSelecionada(lstGavetas); }

QString TfrmGavetasContrato::CodigoEscolhido() const {
    const auto itens = lstGavetas->selectedItems();
    return itens.isEmpty() ? QString() : itens.first()->text(0).trimmed();
}

void TfrmGavetasContrato::btnOkClick() {
    const auto itens = lstGavetas->selectedItems();
    if (itens.isEmpty()) {
        MSG_OK(QStringLiteral("Escolha uma Gaveta!"), true);
        lstGavetas->setFocus();
        return;
    }
    // Column 1 holds the occupant's name, so text there marks the drawer as taken. This matters
    // for a type that occupies without registering anybody, since its list also shows occupied
    // drawers; a type that does neither may pick any row.
    if (ocupaGaveta && !itens.first()->text(1).isEmpty()) {
        MSG_OK(QStringLiteral("Escolha uma Gaveta Desocupada!"), true);
        lstGavetas->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
