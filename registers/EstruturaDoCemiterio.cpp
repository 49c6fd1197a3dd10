/*
 * Gives the cemetery windows their shared labels, place list and pick-one lists. MontaLocais fills
 * a combo box and leaves its query open, because LocalVertical later searches those same rows; its
 * answer is the flag the two label functions take. EscolheSetor and EscolheQuadra differ only in
 * their SQL and both go through EscolheNaLista, with the codes sorted by OrdemDoCodigo.
 */
#include "registers/EstruturaDoCemiterio.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/windows/ufrmMontaListBox.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/db/NameSearch.h"

#include <QComboBox>

namespace qrv::registers {

QString RotuloDoSetor(bool vertical) { return vertical ? QStringLiteral("Cód. ALA") : QStringLiteral("Cód. Setor"); }

QString RotuloDaQuadra(bool vertical) { return vertical ? QStringLiteral("Cód. Bloco") : QStringLiteral("Cód. Quadra"); }

// QString::toUpper would raise accented letters too; here only a to z change.
QString MaiusculasDeAaZ(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Both marks take the same column: by length "2" comes before "10", and the text settles codes of
// equal length. The name is pasted into the SQL, so it must be a column name, never typed text.
QString OrdemDoCodigo(const QString& coluna) { return QStringLiteral("LENGTH(%1), %1").arg(coluna); }

void MontaLocais(qrv::db::Query& qryLocal, QComboBox* cbbLocal, const QString& primeiro) {
    qryLocal.close();
    qryLocal.setSql(QStringLiteral("SELECT idLocal, nmLocal, flVertical FROM qrvLocal ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")));
    MontaCbb(primeiro, QStringLiteral("idLocal"), QStringLiteral("nmLocal"), cbbLocal, qryLocal, false);
}

// Moves the query's cursor: it stays on the row found, or past the last one when there is none.
bool LocalVertical(qrv::db::Query& qryLocal, int idLocal) {
    if (idLocal <= 0 || !qryLocal.isOpen()) return false;
    for (qryLocal.first(); !qryLocal.eof(); qryLocal.next())
        if (qryLocal.asInteger(QStringLiteral("idLocal")) == idLocal) return qryLocal.asFlag(QStringLiteral("flVertical"));
    return false;
}

std::optional<Escolha> EscolheNaLista(const QString& titulo, const QString& sql, const QVariantMap& valores,
                                      const QString& campoChave, const QString& campoCodigo) {
    TfrmMontaListBox frm;
    frm.lblTitulo->setText(titulo);
    frm.flFilterQry = true;
    frm.CampoChave = campoChave;
    frm.CampoString = campoCodigo;
    frm.qryDados.setSql(sql);
    frm.qryDados.bind(valores);
    MontaListBox(campoChave, campoCodigo, frm.lsbLista, frm.qryDados, false);
    // The list is filled from frm.qryDados, and the row that query stands on when the dialog ends
    // is taken as the choice; eof covers a confirmed list with no row.
    if (qrv::ui::dialogos().executaModal(frm) != qrv::ui::mrOk || frm.qryDados.eof()) return std::nullopt;
    // The key and code are copied out here because frm owns the query and is destroyed on return.
    return Escolha{frm.qryDados.asInteger(campoChave), frm.qryDados.asString(campoCodigo).trimmed()};
}

std::optional<Escolha> EscolheSetor(const QString& titulo, int idLocal) {
    return EscolheNaLista(titulo,
                          QStringLiteral("SELECT idSetor, cdSetor FROM qrvJazigoSetor WHERE idLocal = :idLocal ORDER BY ") +
                              OrdemDoCodigo(QStringLiteral("cdSetor")),
                          {{QStringLiteral("idLocal"), idLocal}}, QStringLiteral("idSetor"), QStringLiteral("cdSetor"));
}

std::optional<Escolha> EscolheQuadra(const QString& titulo, int idSetor) {
    return EscolheNaLista(titulo,
                          QStringLiteral("SELECT idQuadra, cdQuadra FROM qrvJazigoQuadra WHERE idSetor = :idSetor ORDER BY ") +
                              OrdemDoCodigo(QStringLiteral("cdQuadra")),
                          {{QStringLiteral("idSetor"), idSetor}}, QStringLiteral("idQuadra"), QStringLiteral("cdQuadra"));
}

QString TextoDoJazigo(int idJazigo) {
    const auto q = NovaQuery(QStringLiteral("SELECT cdJazigo, cdSetor, cdQuadra FROM vwJazigo WHERE idJazigo = :id"),
                                     {{QStringLiteral("id"), idJazigo}});
    if (q->eof()) return QString();
    return QStringLiteral("Cód.: ") + q->asString(QStringLiteral("cdJazigo")).trimmed() + QStringLiteral(" Setor: ") +
           q->asString(QStringLiteral("cdSetor")).trimmed() + QStringLiteral(" Quadra: ") +
           q->asString(QStringLiteral("cdQuadra")).trimmed();
}

}  // namespace qrv::registers
