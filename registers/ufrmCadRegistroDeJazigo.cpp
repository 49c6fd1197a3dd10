/*
 * Shared base of the plot registers, where Niveis supplies what differs: vertical or not, the
 * condition on places, titles and messages. A derived window hands over its controls through
 * LigaControles, which must happen before the window is shown. The choice runs from place to
 * sector to block, and changing one level drops those below it. idSetor and idQuadra hold the
 * picked keys and are what is saved; the edits only show the codes.
 */
#include "registers/ufrmCadRegistroDeJazigo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "registers/EstruturaDoCemiterio.h"
#include "platform/db/NameSearch.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/ListaRelidaAoAbrir.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace estrutura = qrv::registers;

TfrmCadRegistroDeJazigo::TfrmCadRegistroDeJazigo(const Niveis& niveis, QWidget* parent)
    : TfrmCadDaEstrutura(parent), m_niveis(niveis) {
    SPI.setProcedureName(QStringLiteral("SPIqrvJazigo3"));
    SPU.setProcedureName(QStringLiteral("SPUqrvJazigo3"));
    // The delete procedure's name lacks the 3 that the other two end with, so it cannot be derived
    // from theirs.
    SPD.setProcedureName(QStringLiteral("SPDqrvJazigo"));
}

void TfrmCadRegistroDeJazigo::LigaControles(QComboBox* local, QComboBox* tipo, QLineEdit* codigo, QLineEdit* setor,
                                            QAbstractButton* botaoSetor, QLineEdit* quadra, QAbstractButton* botaoQuadra) {
    // Only the pointers are kept; the remaining methods use them without a null check.
    m_local = local;
    m_tipo = tipo;
    m_codigo = codigo;
    m_setor = setor;
    m_quadra = quadra;
    LarguraDoParametro(m_codigo, QStringLiteral("@cdJazigo"));
    BtnEdit(m_setor, botaoSetor);
    BtnEdit(m_quadra, botaoQuadra);
    // This also fires when code moves the combo, which is why SetFields blocks the signal.
    connect(m_local, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { LocalEscolhido(); }));
    // Places and types registered in another window while this one is open are offered on opening.
    qrv::ui::ReleListaAoAbrir(m_local, [this] { MontaLocal(); });
    qrv::ui::ReleListaAoAbrir(m_tipo, [this] { MontaTipoJazigo(); });
    connect(botaoSetor, &QAbstractButton::clicked, this, qrv::guarded([this] { EscolheSetor(); }));
    connect(botaoQuadra, &QAbstractButton::clicked, this, qrv::guarded([this] { EscolheQuadra(); }));
}

void TfrmCadRegistroDeJazigo::FormShow() {
    TfrmCadDaEstrutura::FormShow();
    MontaLocal();
    MontaTipoJazigo();
}

void TfrmCadRegistroDeJazigo::MontaLocal() {
    QString sql = QStringLiteral("SELECT idLocal, nmLocal FROM qrvLocal");
    // The condition goes into the statement as it stands, so it must be complete SQL without the
    // WHERE.
    if (!m_niveis.condicaoDoLocal.isEmpty()) sql += QStringLiteral(" WHERE ") + m_niveis.condicaoDoLocal;
    auto q = NovaQuery(sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")));
    MontaCbb(QStringLiteral("-- ESCOLHA UM LOCAL --"), QStringLiteral("idLocal"), QStringLiteral("nmLocal"), m_local,
                     *q, true);
}

// Browsing shows deactivated types too, so stored plots keep showing theirs.
void TfrmCadRegistroDeJazigo::MontaTipoJazigo() {
    QString sql = QStringLiteral("SELECT idTipoJazigo, nmTipoJazigo FROM qrvTipoJazigo WHERE flVertical = :v");
    // A new plot may not take a deactivated type, so the filter applies while inserting only.
    if (Op == TOperacao::i) sql += QStringLiteral(" AND flDesativado = 0");
    auto q = NovaQuery(sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmTipoJazigo")), {{"v", m_niveis.vertical ? 1 : 0}});
    MontaCbb(QStringLiteral("-- ESCOLHA UM TIPO --"), QStringLiteral("idTipoJazigo"), QStringLiteral("nmTipoJazigo"),
                     m_tipo, *q, true);
}

void TfrmCadRegistroDeJazigo::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The contract is joined with LEFT JOIN so that a plot without one stays in the list. The
    // other joins are inner: a plot needs its sector, block, type and place to appear.
    QRY.add(QStringLiteral(
        "SELECT J.idJazigo, J.cdJazigo, S.cdSetor, Q.cdQuadra, J.idTipoJazigo, J.idContrato, J.idLocal, J.idSetor, "
        "J.idQuadra, C.cdContrato, L.nmLocal, T.nmTipoJazigo FROM vwJazigo J "
        "LEFT JOIN qrvContrato C ON C.idContrato = J.idContrato "
        "JOIN qrvJazigoSetor S ON S.idSetor = J.idSetor JOIN qrvJazigoQuadra Q ON Q.idQuadra = J.idQuadra "
        "JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo JOIN qrvLocal L ON L.idLocal = J.idLocal "
        "WHERE J.flVertical = :flVertical"));
    // The statement always contains this parameter, so it is bound whatever other filters follow.
    QRY.bind("flVertical", m_niveis.vertical ? 1 : 0);
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND J.idJazigo = :idJazigo")).bind("idJazigo", ChaveID);
    if (Op == TOperacao::l) {
        using qrv::db::NameMatch;
        QString busca;
        // The cases fix the order the search items must have: 0 code, 1 place, 2 sector, 3 block.
        // No selection falls into the default and searches by code.
        switch (cmbLocalizaPor->currentIndex()) {
        case 1:
            busca = CondicaoLocaliza(QStringLiteral("L.nmLocal"),
                                     m_niveis.localEmQualquerParte ? NameMatch::Contains : NameMatch::StartsWith);
            break;
        case 2: busca = CondicaoLocaliza(QStringLiteral("S.cdSetor"), NameMatch::Equals); break;
        case 3: busca = CondicaoLocaliza(QStringLiteral("Q.cdQuadra"), NameMatch::Equals); break;
        default: busca = CondicaoLocaliza(QStringLiteral("J.cdJazigo"), NameMatch::Equals); break;
        }
        QRY.add(QStringLiteral(" AND ") + busca);
    }
    // Within a place the plot code comes first, then block and sector, so equal codes of different
    // blocks are listed together.
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("L.nmLocal")) + QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("J.cdJazigo")) +
            QStringLiteral(", ") + estrutura::OrdemDoCodigo(QStringLiteral("Q.cdQuadra")) + QStringLiteral(", ") +
            estrutura::OrdemDoCodigo(QStringLiteral("S.cdSetor")) + LimiteDaLista(20));
}

void TfrmCadRegistroDeJazigo::PreencheProcedimento(qrv::db::StoredProc& sp) {
    // Insert and update send the same values; only the update adds the key, and the insert gets
    // its key back through SetKey.
    sp.setValue("@cdJazigo", m_codigo->text().trimmed());
    sp.setValue("@idSetor", idSetor);
    sp.setValue("@idQuadra", idQuadra);
    sp.setValue("@idTipoJazigo", CbbChave(m_tipo));
    sp.setValue("@idLocal", CbbChave(m_local));
    sp.setValue("@flVertical", m_niveis.vertical);
}

void TfrmCadRegistroDeJazigo::SetInsert() { PreencheProcedimento(SPI); }

void TfrmCadRegistroDeJazigo::SetUpdate() {
    SPU.setValue("@idJazigo", ChaveID);
    PreencheProcedimento(SPU);
}

void TfrmCadRegistroDeJazigo::SetDelete() { SPD.setValue("@idJazigo", ChaveID); }

void TfrmCadRegistroDeJazigo::SetKey() { ChaveID = SPI.asInteger("@idJazigo"); }

void TfrmCadRegistroDeJazigo::SetFields() {
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idJazigo");
    m_codigo->setText(QRY.asString("cdJazigo").trimmed());
    m_setor->setText(QRY.asString("cdSetor").trimmed());
    m_quadra->setText(QRY.asString("cdQuadra").trimmed());
    // The type is looked up among the items already loaded, so the combo must have been filled
    // before a row is shown.
    m_tipo->setCurrentIndex(RetornaIndexComboBox(m_tipo, QRY.asInteger("idTipoJazigo")));
    {
        // Showing the row's place is not a choice of the user: the row's sector and block stay.
        const QSignalBlocker bloqueio(m_local);
        // Unblocked, this change would run LocalEscolhido and wipe the sector and block codes set
        // just above.
        m_local->setCurrentIndex(RetornaIndexComboBox(m_local, QRY.asInteger("idLocal")));
    }
    // Both keys are set together with the codes shown, so saving an untouched record sends back
    // its own sector and block.
    idSetor = QRY.asInteger("idSetor");
    idQuadra = QRY.asInteger("idQuadra");
}

void TfrmCadRegistroDeJazigo::tbtIncluiClick() {
    TfrmCadDaEstrutura::tbtIncluiClick();
    // The list is built again after the base click because its filter depends on Op: deactivated
    // types, offered while browsing, have to go.
    MontaTipoJazigo();
    // The keys of the record shown before must not carry over to the new one.
    ChaveID = 0;
    idSetor = 0;
    idQuadra = 0;
}

void TfrmCadRegistroDeJazigo::LocalEscolhido() {
    // Sectors belong to a place and blocks to a sector, so both keys go, and their texts with
    // them; otherwise the window would show codes that no longer match what is saved.
    idSetor = 0;
    idQuadra = 0;
    m_setor->clear();
    m_quadra->clear();
}

void TfrmCadRegistroDeJazigo::EscolheSetor() {
    const int idLocal = CbbChave(m_local);
    // Zero or below means no real place is chosen. A combo with a single item holds only the
    // prompt, so it is read again before the message is made from its contents.
    if (idLocal <= 0) {
        // Without any place (read again in case one was registered meanwhile), where places are registered.
        if (m_local->count() <= 1) MontaLocal();
        MSG_OK(qrv::app::MensagemDaEscolhaObrigatoria(*m_local, qrv::app::CadastroAusente::Local,
                                                      QStringLiteral("Escolha Antes o Local")));
        m_local->setFocus();
        return;
    }
    const auto setor = estrutura::EscolheSetor(m_niveis.tituloSetor, idLocal);
    // Closing the picker without a choice changes nothing, the block included.
    if (!setor) return;
    // Picking the same sector again keeps the block. Going from sector 4 to sector 7 drops it, as
    // it belongs to sector 4.
    if (setor->chave != idSetor) {
        idQuadra = 0;
        m_quadra->clear();
    }
    idSetor = setor->chave;
    m_setor->setText(setor->codigo);
}

void TfrmCadRegistroDeJazigo::EscolheQuadra() {
    // Blocks are listed by sector, and a sector can be picked only after a place, so the levels
    // are filled from the top down.
    if (idSetor <= 0) {
        MSG_OK(m_niveis.semSetor);
        m_setor->setFocus();
        return;
    }
    const auto quadra = estrutura::EscolheQuadra(m_niveis.tituloQuadra, idSetor);
    if (!quadra) return;
    // Key and code change together, as the save sends the key while the user sees the code.
    idQuadra = quadra->chave;
    m_quadra->setText(quadra->codigo);
}
