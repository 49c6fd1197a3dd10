// qrv-relatorio: renders a report layout from the command line.
//   qrv-relatorio LAYOUT SAIDA [--dados NOME=arquivo.csv]... [--var NOME=valor]...
// LAYOUT is a file name of the layouts folder (Relatorios/ beside the program, or $QRV_RELATORIOS)
// or a path; SAIDA ends in .pdf, .rtf, .xlsx, .png or .jpg. A CSV has a header line and fields
// separated by ";"; "1234.56" is read as a decimal and "2024-03-05" as a date. A decimal beyond what
// money holds (14 integer digits) is an error naming its line and field.
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/core/Money.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

using namespace qrv::report;

namespace {

// `linha` and `campo` name the value in a message.
QVariant valorDoCsv(const QString& s, int linha, const QString& campo) {
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (decimal.match(s).hasMatch()) {
        const std::optional<qrv::Money> valor = qrv::Money::parse(s);
        if (!valor)
            throw ReportError(QStringLiteral("Valor fora do intervalo na linha %1, campo %2: %3 (no máximo 14 dígitos inteiros)")
                                  .arg(linha)
                                  .arg(campo, s));
        return QVariant::fromValue(*valor);
    }
    if (data.match(s).hasMatch()) return QDate::fromString(s, Qt::ISODate);
    return s;
}

std::shared_ptr<MemoryDataSet> leCsv(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw ReportError(QStringLiteral("Não foi possível ler %1").arg(arquivo));
    QTextStream in(&f);
    const QStringList campos = in.readLine().split(';');
    auto ds = std::make_shared<MemoryDataSet>(campos);
    for (int numero = 2; !in.atEnd(); ++numero) {
        const QString linha = in.readLine();
        if (linha.trimmed().isEmpty()) continue;
        QVariantList valores;
        const QStringList textos = linha.split(';');
        for (int i = 0; i < textos.size(); ++i) valores << valorDoCsv(textos[i], numero, campos.value(i, QString::number(i + 1)));
        ds->addRow(valores);
    }
    return ds;
}

std::pair<QString, QString> par(const QString& s) {
    const int i = s.indexOf('=');
    if (i <= 0) throw ReportError(QStringLiteral("Esperado NOME=valor: %1").arg(s));
    return {s.left(i), s.mid(i + 1)};
}

const char* const kUso =
    "uso: qrv-relatorio LAYOUT SAIDA(.pdf|.rtf|.xlsx|.png|.jpg) [--dados NOME=arquivo.csv]... [--var NOME=valor]...\n"
    "  LAYOUT  nome de um arquivo da pasta de relatórios (Relatorios/ ao lado do programa, ou $QRV_RELATORIOS)\n"
    "          ou um caminho\n"
    "  --dados NOME=arquivo.csv  o conjunto de dados NOME: cabeçalho na primeira linha, campos separados por \";\"\n"
    "  --var NOME=valor          o valor de uma variável do relatório (sem valor, sai vazia, com um aviso)\n";

int uso() {
    std::fputs(kUso, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    qrv::keepFreedHeapForReuse();  // the heap policy the program starts with
    qrv::keepLocalTimeZoneLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (args.size() < 2) return uso();
    try {
        Report relatorio;
        const QString layout = args[0];
        if (layout.contains('/') || layout.contains('\\')) relatorio.loadFile(layout);
        else relatorio.load(layout);
        for (int i = 2; i < args.size(); ++i) {
            if (i + 1 >= args.size()) return uso();
            const auto [nome, valor] = par(args[i + 1]);
            if (args[i] == QLatin1String("--dados")) relatorio.setDataSet(nome, leCsv(valor));
            else if (args[i] == QLatin1String("--var")) relatorio.setVariable(nome, valor);
            else return uso();
            ++i;
        }
        const PreparedReport& r = relatorio.prepare();
        const QString saida = args[1];
        const QString ext = saida.section('.', -1).toLower();
        if (ext == QLatin1String("pdf")) exportPdf(r, saida);
        else if (ext == QLatin1String("rtf")) exportRtf(r, saida);
        else if (ext == QLatin1String("xlsx")) exportXlsx(r, saida);
        else if (ext == QLatin1String("png") || ext == QLatin1String("jpg")) exportImages(r, saida.left(saida.lastIndexOf('.')), ext);
        else return uso();
        for (const QString& aviso : r.warnings) std::fprintf(stderr, "aviso: %s\n", qPrintable(aviso));
        std::printf("%d página(s) em %s\n", r.pageCount(), qPrintable(saida));
        return 0;
    } catch (const ReportError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
}
