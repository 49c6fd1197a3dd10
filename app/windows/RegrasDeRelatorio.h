#pragma once
// The rules every report window shares, as plain functions a test calls without a window: the
// default dates of the filters, the checks of typed dates and competences, and the conditions a
// query takes from its filters (always bound, never pasted into the SQL text). The window frame
// that uses them is TfrmRelatorioPai (app/windows/ufrmRelatorioPai.h).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QComboBox;

namespace qrv::janelas {

// Which default dates a report window shows when it opens.
enum class TipoDeDatas {
    Nenhuma,
    HojeDoServidor,       // today from a new read of the server's clock, in both edits
    HojeDoLogin,          // today as read at login and advanced by the main clock, in both edits
    MesCorrente,          // first and last day of the month of the login's clock
    Competencia,          // the month of the login's clock, "mm/yyyy"
    CompetenciaAnterior,  // the month before it, "mm/yyyy"
    Anos,                 // the year 36 months back and the current year, "yyyy"
};

// The texts of the first and second filter edit (the second empty for a competence).
struct DatasDoFiltro {
    QString de;
    QString ate;
};

// The default dates of `tipo`. `login` is the session's clock (objLocal->dtServidor); `servidor`
// is called only by HojeDoServidor, for a fresh read of the server's clock.
DatasDoFiltro DatasPadrao(TipoDeDatas tipo, const QDateTime& login, const std::function<QDateTime()>& servidor);

// A typed filter date ("dd/mm/yyyy", the text of a masked edit): the date, or an invalid one when
// the text is blank or no date (31/02/2024).
QDate DataDoFiltro(const QString& texto);
// A typed competence ("mm/yyyy"): the first day of that month, or an invalid date.
QDate CompetenciaDoFiltro(const QString& texto);

// The conditions a query takes from its filters, each as " AND ..." with its values bound by name.
// The same text may go into several selects of one query (a UNION): the names are bound once.
class CondicoesDoFiltro {
public:
    // coluna >= :<nome>De AND coluna < :<nome>Ate, the second the day after `ate`: the whole of the
    // last day is in, nothing after it.
    CondicoesDoFiltro& periodo(const QString& coluna, const QDate& de, const QDate& ate, const QString& nome = QStringLiteral("periodo"));
    // The choice of a combo whose item 0 is "all": nothing at index 0 (or none chosen), else
    // coluna = :<nome>; with several columns, any of them equal ("(a = :n OR b = :n)").
    CondicoesDoFiltro& escolha(const QStringList& colunas, int indice, int chave, const QString& nome);
    CondicoesDoFiltro& escolha(const QString& coluna, int indice, int chave, const QString& nome) {
        return escolha(QStringList{coluna}, indice, chave, nome);
    }
    // The same for the combo's chosen item and its key (CbbChave).
    CondicoesDoFiltro& escolha(const QStringList& colunas, const QComboBox* combo, const QString& nome);
    CondicoesDoFiltro& escolha(const QString& coluna, const QComboBox* combo, const QString& nome) {
        return escolha(QStringList{coluna}, combo, nome);
    }
    // The ticked keys of a check list, as ChavesClb or RetornaValoresListView give them ("3, 7, 12"):
    // coluna IN (:<nome>1, :<nome>2, ...). None ticked adds nothing; a Part that refuses an empty
    // list says so before the query is built.
    CondicoesDoFiltro& chaves(const QString& coluna, const QString& chavesSeparadas, const QString& nome,
                              const QString& separador = QStringLiteral(","));

    // The conditions, each beginning " AND ", in the order they were added.
    QString texto() const { return m_texto; }
    const QVariantMap& parametros() const { return m_parametros; }

private:
    QString m_texto;
    QVariantMap m_parametros;
};

}  // namespace qrv::janelas
