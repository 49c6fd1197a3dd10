#include "support/ArquivosLidos.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace teste {

namespace {
QByteArray unzip(const QStringList& argumentos) {
    QProcess p;
    // Member names are UTF-8: unzip shows them as such only in a UTF-8 locale.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral("unzip"), argumentos);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

struct Estilo {
    QString formato, corFundo, corFonte;
    double tamanho = 0;
    bool negrito = false;
    QString horizontal, vertical;
};

// The cell formats of styles.xml, by index.
std::vector<Estilo> estilos(const QString& arquivo) {
    QMap<int, QString> formatos = {{0, QString()}, {49, QStringLiteral("@")}, {14, QStringLiteral("mm-dd-yy")}};
    struct Fonte { double tamanho = 0; bool negrito = false; QString cor; };
    std::vector<Fonte> fontes;
    std::vector<QString> fundos;
    std::vector<Estilo> saida;
    QXmlStreamReader x(leDoZip(arquivo, QStringLiteral("xl/styles.xml")));
    QString secao;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement && (x.name() == QLatin1String("fonts") || x.name() == QLatin1String("fills") || x.name() == QLatin1String("cellXfs"))) secao.clear();
        if (t != QXmlStreamReader::StartElement) continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("cellXfs")) secao = n.toString();
        else if (n == QLatin1String("numFmt")) formatos[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
        else if (secao == QLatin1String("fonts") && n == QLatin1String("font")) fontes.push_back({});
        else if (secao == QLatin1String("fonts") && n == QLatin1String("sz")) fontes.back().tamanho = a.value(QStringLiteral("val")).toDouble();
        else if (secao == QLatin1String("fonts") && n == QLatin1String("b")) fontes.back().negrito = true;
        else if (secao == QLatin1String("fonts") && n == QLatin1String("color")) fontes.back().cor = a.value(QStringLiteral("rgb")).toString();
        else if (secao == QLatin1String("fills") && n == QLatin1String("fill")) fundos.push_back({});
        else if (secao == QLatin1String("fills") && n == QLatin1String("fgColor")) fundos.back() = a.value(QStringLiteral("rgb")).toString();
        else if (secao == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
            const Fonte f = fontes.at(a.value(QStringLiteral("fontId")).toUInt());
            saida.push_back({formatos.value(a.value(QStringLiteral("numFmtId")).toInt()), fundos.at(a.value(QStringLiteral("fillId")).toUInt()), f.cor, f.tamanho, f.negrito, {}, {}});
        } else if (secao == QLatin1String("cellXfs") && n == QLatin1String("alignment")) {
            saida.back().horizontal = a.value(QStringLiteral("horizontal")).toString();
            saida.back().vertical = a.value(QStringLiteral("vertical")).toString();
        }
    }
    return saida;
}
}  // namespace

QByteArray leDoZip(const QString& arquivo, const QString& nome) { return unzip({QStringLiteral("-p"), arquivo, nome}); }

QStringList membrosDoZip(const QString& arquivo) {
    return QString::fromUtf8(unzip({QStringLiteral("-Z1"), arquivo})).split('\n', Qt::SkipEmptyParts);
}

QMap<QString, CelulaLida> lePlanilha(const QString& arquivo) {
    QStringList compartilhados;
    QXmlStreamReader ss(leDoZip(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t")) compartilhados << ss.readElementText();
    const std::vector<Estilo> formatos = estilos(arquivo);
    QMap<QString, CelulaLida> celulas;
    QXmlStreamReader x(leDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, tipo;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
            const Estilo e = formatos.empty() ? Estilo{} : formatos.at(x.attributes().value(QStringLiteral("s")).toUInt());
            CelulaLida& c = celulas[ref];
            c.formato = e.formato;
            c.corFundo = e.corFundo;
            c.corFonte = e.corFonte;
            c.tamanho = e.tamanho;
            c.negrito = e.negrito;
            c.horizontal = e.horizontal;
            c.vertical = e.vertical;
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            celulas[ref].valor = tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v;
        } else if (x.name() == QLatin1String("f")) {
            celulas[ref].formula = x.readElementText();
        }
    }
    return celulas;
}

QMap<QString, QString> celulasXlsx(const QString& arquivo) {
    QMap<QString, QString> valores;
    const auto celulas = lePlanilha(arquivo);
    for (auto it = celulas.begin(); it != celulas.end(); ++it)
        if (!it->valor.isEmpty()) valores[it.key()] = it->valor;
    return valores;
}

namespace {
// The value of `atributo` of every `elemento` of a member, in order.
QStringList atributos(const QString& arquivo, const QString& membro, const QString& elemento, const QString& atributo) {
    QStringList valores;
    QXmlStreamReader x(leDoZip(arquivo, membro));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == elemento)
            valores << x.attributes().value(atributo).toString();
    return valores;
}
}  // namespace

QStringList mesclasXlsx(const QString& arquivo) {
    return atributos(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("mergeCell"), QStringLiteral("ref"));
}

QStringList abasXlsx(const QString& arquivo) {
    return atributos(arquivo, QStringLiteral("xl/workbook.xml"), QStringLiteral("sheet"), QStringLiteral("name"));
}

QMap<int, double> largurasXlsx(const QString& arquivo) {
    QMap<int, double> larguras;
    QXmlStreamReader x(leDoZip(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("col")) continue;
        const auto a = x.attributes();
        for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt(); ++c)
            larguras[c] = a.value(QStringLiteral("width")).toDouble();
    }
    return larguras;
}

}  // namespace teste
