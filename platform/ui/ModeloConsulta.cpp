#include "platform/ui/ModeloConsulta.h"

#include "platform/core/ExceptionGuard.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTableView>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace qrv::ui {

namespace {

bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text form in which the data layer hands over every date-time.
bool ehDataHora(const QVariant& v) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    return v.typeId() == QMetaType::QString && iso.match(v.toString()).hasMatch();
}

bool verdadeiro(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true")) return true;
        if (s == QLatin1String("false")) return false;
    }
    return !Money::fromVariant(v).isZero();
}

}  // namespace

QString textoDaCelula(const QVariant& valor, TFormatoColunaDbGrid formato) {
    if (valor.isNull() || !valor.isValid()) return {};
    switch (formato) {
    case TFloatColumn: return Money::fromVariant(valor).rounded(2).toPtBr(2);
    case TDateColumn: return qrv::db::sqlDateTime(valor).toString(QStringLiteral("dd/MM/yyyy"));
    case TDateTimeColumn: return qrv::db::sqlDateTime(valor).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case TTimeColumn: return qrv::db::sqlDateTime(valor).toString(QStringLiteral("HH:mm"));
    case TBooleanColumn: return verdadeiro(valor) ? QStringLiteral("Sim") : QStringLiteral("Não");
    case TSemFormato: break;
    }
    if (ehDataHora(valor)) {
        const QDateTime dt = qrv::db::sqlDateTime(valor);
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return valor.toString();
}

// The counts a model has running on connections of their own: the model they report to (none once
// it is gone) and how many still run, so that its end waits for them.
struct ModeloConsulta::Contagens {
    std::mutex trava;
    std::condition_variable terminou;
    ModeloConsulta* modelo = nullptr;
    int correndo = 0;
};

ModeloConsulta::ModeloConsulta(qrv::db::Query& consulta, QObject* parent)
    : QAbstractTableModel(parent), m_consulta(consulta), m_contagens(std::make_shared<Contagens>()) {
    m_contagens->modelo = this;
}

ModeloConsulta::~ModeloConsulta() {
    std::unique_lock<std::mutex> trava(m_contagens->trava);
    m_contagens->modelo = nullptr;
    m_contagens->terminou.wait(trava, [this] { return m_contagens->correndo == 0; });
}

namespace {
const QString kLinhas = QStringLiteral("qrv_linhas");  // the parameter of kLimiteDaPagina
const QString kTotal = QStringLiteral("qrv_total");    // the column of kTotalDaLista
}

void ModeloConsulta::lePorPaginas(int linhasPorPagina, const QString& contagem) {
    m_linhasPorPagina = std::max(1, linhasPorPagina);
    m_contagem = contagem;
    m_consulta.bind(kLinhas, m_linhasPorPagina);
}

void ModeloConsulta::leTudo() {
    m_linhasPorPagina = 0;
    m_contagem.clear();
}

int ModeloConsulta::totalDeLinhas() const {
    return m_linhasPorPagina > 0 ? std::max(m_total, m_consulta.recordCount()) : m_consulta.recordCount();
}

void ModeloConsulta::atualiza() {
    beginResetModel();
    m_total = 0;
    m_contando = false;
    ++m_geracao;
    if (m_linhasPorPagina > 0 && m_consulta.isOpen()) {
        const int lidas = m_consulta.recordCount();
        if (lidas < m_consulta.boundValue(kLinhas).toInt())
            m_total = lidas;  // the reading reached the list's end
        else if (m_contagem.isEmpty())
            m_total = totalDaPagina();
        else if (m_consulta.connection().inTransaction())
            contaAqui();
        else
            contaAParte();
    }
    endResetModel();
}

// The list's length a page carries (kTotalDaLista), on each of its rows.
int ModeloConsulta::totalDaPagina() const {
    const int campo = m_consulta.fieldIndex(kTotal);
    if (campo < 0) throw qrv::db::DbError(QStringLiteral("Campo não encontrado: ") + kTotal);
    return m_consulta.rows().empty() ? 0 : m_consulta.rows().front().at(campo).toInt();
}

namespace {

// The count's values: the list's own, by the names the count's text gives them.
QVariantMap valoresDaContagem(const QString& contagem, const qrv::db::Query& lista) {
    QStringList nomes;
    qrv::db::toPositional(contagem, &nomes);
    QVariantMap valores;
    for (const QString& nome : nomes) valores.insert(nome, lista.boundValue(nome));
    return valores;
}

}  // namespace

void ModeloConsulta::contaAqui() {
    qrv::db::Query contagem(m_consulta.connection());
    contagem.setSql(m_contagem);
    contagem.bind(valoresDaContagem(m_contagem, m_consulta));
    qrv::runGuarded([&] {
        contagem.open();
        m_total = contagem.value(0).toInt();
    });
}

// The count runs on a connection of its own, on a thread of the pool, and reports to this model on
// its own thread; a count that could not be made there (no connection, the database busy) is made
// here when it reports, so its error is shown as any other.
void ModeloConsulta::contaAParte() {
    m_contando = true;
    const int geracao = m_geracao;
    const qrv::db::ConnectionTarget alvo = m_consulta.connection().target();
    const QString sql = m_contagem;
    const QVariantMap valores = valoresDaContagem(m_contagem, m_consulta);
    const std::shared_ptr<Contagens> contagens = m_contagens;
    {
        const std::lock_guard<std::mutex> trava(contagens->trava);
        ++contagens->correndo;
    }
    QThreadPool::globalInstance()->start([contagens, alvo, sql, valores, geracao] {
        int total = -1;  // not made here
        try {
            qrv::db::Connection conexao;
            if (conexao.open(alvo)) {
                qrv::db::Query contagem(conexao);
                contagem.setSql(sql);
                contagem.bind(valores);
                contagem.open();
                if (!contagem.eof()) total = contagem.value(0).toInt();
            }
        } catch (const std::exception&) {
            // left to the list's own connection, when it reports
        }
        const std::lock_guard<std::mutex> trava(contagens->trava);
        if (ModeloConsulta* modelo = contagens->modelo)
            QMetaObject::invokeMethod(
                modelo, [modelo, geracao, total] { modelo->recebeContagem(geracao, total); }, Qt::QueuedConnection);
        --contagens->correndo;
        contagens->terminou.notify_all();
    });
}

void ModeloConsulta::recebeContagem(int geracao, int total) {
    if (geracao != m_geracao || !m_contando) return;  // a count of an older reading, or the end already read
    m_contando = false;
    if (total >= 0)
        m_total = total;
    else if (m_consulta.isOpen())
        contaAqui();
    emit contou();
}

int ModeloConsulta::adicionaColuna(const QString& campo, const QString& titulo, int largura,
                                   TFormatoColunaDbGrid formato) {
    if (!m_consulta.isOpen())
        throw qrv::db::DbError(QStringLiteral("A consulta da grade não está aberta: ") + campo);
    if (!m_consulta.hasField(campo)) throw qrv::db::DbError(QStringLiteral("Campo não encontrado: ") + campo);
    beginResetModel();
    m_colunas.push_back(ColunaDaGrade{campo, titulo, largura, formato});
    endResetModel();
    return static_cast<int>(m_colunas.size()) - 1;
}

void ModeloConsulta::limpaColunas() {
    beginResetModel();
    m_colunas.clear();
    endResetModel();
}

int ModeloConsulta::campoDaColuna(int coluna) const {
    if (coluna < 0) return -1;
    if (m_colunas.empty()) return coluna < m_consulta.fieldCount() ? coluna : -1;
    if (coluna >= static_cast<int>(m_colunas.size())) return -1;
    return m_consulta.fieldIndex(m_colunas[coluna].campo);
}

TFormatoColunaDbGrid ModeloConsulta::formatoDaColuna(int coluna) const {
    return coluna >= 0 && coluna < static_cast<int>(m_colunas.size()) ? m_colunas[coluna].formato : TSemFormato;
}

int ModeloConsulta::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_consulta.isOpen() ? 0 : m_consulta.recordCount();
}

// More rows while the last reading filled all it asked for and the count has more (or is still
// being made).
bool ModeloConsulta::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid() || m_linhasPorPagina <= 0 || !m_consulta.isOpen()) return false;
    const int lidas = m_consulta.recordCount();
    return lidas == m_consulta.boundValue(kLinhas).toInt() && (m_contando || lidas < m_total);
}

// The list is read again up to one page further, on the row the clerk stands on. The grid asks from
// Qt's event handling, so a failed reading goes to the error handler and leaves the list empty, as
// a failed search does.
void ModeloConsulta::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int antes = m_consulta.recordCount();
    const int linha = m_consulta.recNo();
    const bool leu = qrv::runGuarded([&] {
        m_consulta.bind(kLinhas, antes + m_linhasPorPagina);
        m_consulta.open();
    });
    const int depois = m_consulta.recordCount();
    m_consulta.moveTo(std::min(linha, std::max(depois - 1, 0)));
    // A reading short of its page is the list's end (rows removed since the count end it sooner;
    // a count still being made has nothing more to say).
    const bool fim = !leu || depois < antes + m_linhasPorPagina;
    if (fim)
        m_total = depois;
    else if (m_contagem.isEmpty())
        m_total = totalDaPagina();
    if (depois < antes) {
        beginResetModel();
        endResetModel();
    } else if (depois > antes) {
        beginInsertRows({}, antes, depois - 1);
        endInsertRows();
    }
    if (fim && m_contando) {
        m_contando = false;
        emit contou();
    }
}

int ModeloConsulta::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return m_colunas.empty() ? m_consulta.fieldCount() : static_cast<int>(m_colunas.size());
}

QVariant ModeloConsulta::data(const QModelIndex& index, int role) const {
    const int campo = campoDaColuna(index.column());
    if (!index.isValid() || campo < 0 || index.row() >= m_consulta.recordCount()) return {};
    const QVariant valor = m_consulta.rows()[index.row()].at(campo);
    const TFormatoColunaDbGrid formato = formatoDaColuna(index.column());
    switch (role) {
    case Qt::DisplayRole: return textoDaCelula(valor, formato);
    case Qt::EditRole: return valor;
    case Qt::TextAlignmentRole:
        if (formato == TFloatColumn || (formato == TSemFormato && ehNumero(valor)))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return {};
    if (m_colunas.empty()) return section < m_consulta.fieldCount() ? m_consulta.fieldName(section) : QVariant();
    return section < static_cast<int>(m_colunas.size()) ? m_colunas[section].titulo : QVariant();
}

ModeloConsulta* ligaGrade(QTableView& grade, qrv::db::Query& consulta) {
    auto* modelo = new ModeloConsulta(consulta, &grade);
    QItemSelectionModel* anterior = grade.selectionModel();
    grade.setModel(modelo);
    delete anterior;  // setModel gave the grid a selection model of the new model
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grade.verticalHeader()->setVisible(true);
    grade.verticalHeader()->setDefaultSectionSize(grade.fontMetrics().height() + 6);

    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, modelo,
                     qrv::guarded([modelo](const QModelIndex& atual) {
                         if (atual.isValid() && atual.row() < modelo->consulta().recordCount())
                             modelo->consulta().moveTo(atual.row());
                     }));
    // After every reload: the declared widths again, and the first row current as the query is.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &grade, qrv::guarded([&grade, modelo] {
        const auto& colunas = modelo->colunas();
        for (size_t i = 0; i < colunas.size(); ++i) grade.setColumnWidth(static_cast<int>(i), colunas[i].largura);
        const int linha = modelo->consulta().recNo();
        if (linha < modelo->rowCount())
            grade.selectionModel()->setCurrentIndex(modelo->index(linha, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }));
    return modelo;
}

ModeloConsulta* modeloDaGrade(const QTableView& grade) { return qobject_cast<ModeloConsulta*>(grade.model()); }

}  // namespace qrv::ui
