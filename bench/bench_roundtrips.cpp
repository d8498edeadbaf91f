// Round trips to a PostgreSQL server per user action: the program's connection goes through
// a counting proxy that passes the bytes on and counts the requests that wait for an answer
// (a simple query, a sync of the extended protocol, a function call). On an office network
// every round trip costs about 0.5-1 ms, so these counts, not the CPU, decide how quick a
// workstation feels. Actions: opening the register, opening a profile, saving it, saving a
// pay sheet of 1,000 changed rows, importing 1,000 employees (the import's own statements).
// Usage: bench_roundtrips   (PostgreSQL of the test settings; QMHRM_SHOW_STATEMENTS=1 prints
// each simple query on the standard error stream)
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "payroll/TPayrollSampleData.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountableSet.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "security/TOperator.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"

#include <QDate>
#include <QGuiApplication>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A TCP proxy on a port of its own in front of the server: for each connection it passes
// the bytes both ways and reads the client's messages (a length-prefixed startup, then a
// type byte and a length each) to count the requests of the program.
class TCountingProxy
{
public:
    TCountingProxy(int serverPort) : m_serverPort(serverPort)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 16);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    ~TCountingProxy()
    {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_acceptor.join();
        for (std::thread& t : m_connections)
            t.join();
    }
    int Port() const { return m_port; }
    long Requests() const { return m_requests; }

private:
    void Accept()
    {
        while (!m_stop) {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            m_connections.emplace_back([this, client] { Relay(client); });
        }
    }

    void Relay(int client)
    {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_serverPort);
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(client);
            return;
        }
        std::vector<unsigned char> pending; // the client's bytes not yet read as whole messages
        bool started = false;               // the startup message is through: typed messages follow
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[65536];
        for (;;) {
            if (poll(ends, 2, 200) < 0 || m_stop)
                break;
            if (ends[0].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0 || write(server, buffer, size_t(n)) != n)
                    break;
                pending.insert(pending.end(), buffer, buffer + n);
                Read(pending, started);
            }
            if (ends[1].revents & (POLLIN | POLLHUP)) {
                const ssize_t n = read(server, buffer, sizeof buffer);
                if (n <= 0 || write(client, buffer, size_t(n)) != n)
                    break;
            }
        }
        close(client);
        close(server);
    }

    void Read(std::vector<unsigned char>& pending, bool& started)
    {
        size_t at = 0;
        for (;;) {
            const size_t header = started ? 5 : 4;
            if (pending.size() - at < header)
                break;
            const unsigned char* p = pending.data() + at + (started ? 1 : 0);
            const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
            const size_t whole = (started ? 1 : 0) + length;
            if (pending.size() - at < whole)
                break;
            if (started) {
                const char type = char(pending[at]);
                if (type == 'Q' || type == 'S' || type == 'F')
                    ++m_requests;
                if (type == 'Q' && qEnvironmentVariableIsSet("QMHRM_SHOW_STATEMENTS")) // what the trips are
                    std::fprintf(stderr, "%.*s\n", int(whole - 6),
                                 reinterpret_cast<const char*>(pending.data() + at + 5));
            } else if (length >= 8) {
                const unsigned char* code = p + 4;
                const quint32 protocol =
                    (quint32(code[0]) << 24) | (quint32(code[1]) << 16) | (quint32(code[2]) << 8) | code[3];
                started = protocol == 196608; // 3.0; an SSL request (refused: 'N') comes before it
            }
            at += whole;
        }
        pending.erase(pending.begin(), pending.begin() + long(at));
    }

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<long> m_requests = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

long Count(const TCountingProxy& proxy, const std::function<void()>& action)
{
    const long before = proxy.Requests();
    action();
    return proxy.Requests() - before;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CurrentOperator().LoginId = QStringLiteral("sa");
    TDatabase& setup = AppDatabase();
    if (!TTestDatabase::ConnectFresh(setup, QStringLiteral("postgresql")))
        return 1;
    TSampleData::Options options;
    options.employees = 1000;
    options.photoEvery = 0;
    TSampleData::Generate(setup, options);
    TPayrollSampleData::Generate(setup);
    TConnectionString info = TConnectionString::Parse(setup.ConnectionString());
    setup.SetConnected(false);

    TCountingProxy proxy(info.port > 0 ? info.port : 5432);
    QString connection = TTestDatabase::ConnectionString(QStringLiteral("postgresql"));
    connection.replace(QStringLiteral("Port=%1").arg(info.port), QStringLiteral("Port=%1").arg(proxy.Port()));
    TDatabase& db = AppDatabase();
    if (!db.Connect(connection))
        return 2;
    db.ReadGeneration();
    std::printf("round trips to the server per action (1,000 employees)\n");

    TEmponSet reg;
    std::printf("  open the register (1,000 rows)          %6ld\n", Count(proxy, [&] { reg.OpenWhere(); }));
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    TEmponSet profile;
    std::printf("  open a profile                          %6ld\n", Count(proxy, [&] {
                    profile.OpenById(500);
                    profile.ReadRecords(employee, employment, images);
                }));
    employee.Tel = QStringLiteral("13912345678");
    std::printf("  save the profile                        %6ld\n", Count(proxy, [&] {
                    TEmployeeRows::HolderOfCode(employment.Code, employee.Id);
                    profile.SaveRecord(employee, employment, images);
                }));

    const std::unique_ptr<TgzAccountableSet> lastMonth = TTestPaySets::OpenLastMonthOfFirst();
    TgzAccountableSet& sheet = *lastMonth;
    TDataSet& rows = sheet.DataSet();
    const int post = sheet.FieldByName(sheet.Items()[1].FieldName())->Index();
    for (int row = 0; row < rows.RecordCount(); ++row)
        rows.SetValue(row, post, rows.Value(row, post).toDouble() + 1);
    std::printf("  save a pay sheet of %d changed rows    %6ld\n", int(rows.RecordCount()),
                Count(proxy, [&] { sheet.SaveSheet(); }));

    // The import's statements: the file numbers in use, then in one transaction their lock,
    // the check again, the keys at once and each employee's save.
    constexpr int kImported = 1000;
    TEmponSet preview;
    preview.OpenById(-1);
    TDataSet& set = preview.DataSet();
    for (int i = 0; i < kImported; ++i) {
        set.Append();
        set.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("新员工%1").arg(i));
        set.FieldByName(QStringLiteral("Code"))->SetValue(QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')));
        set.Post();
    }
    const long imported = Count(proxy, [&] {
        const QString numbers = QStringLiteral(
            "select d.Code, e.Name from empjoin d inner join employee e on e.Id=d.EmpId where d.Code is not null");
        db.OpenQuery(numbers);
        TTransaction transaction(db);
        db.LockKeys(QStringLiteral("empjoin.code"));
        db.OpenQuery(numbers);
        db.ReserveKeys(QStringLiteral("employee"), kImported);
        for (int r = 0; r < kImported; ++r) {
            set.SetRecNo(r);
            preview.SaveCurrent();
        }
        transaction.Commit();
    });
    db.SetConnected(false); // before the proxy goes
    std::printf("  import %d employees                    %6ld  (%.2f per employee)\n", kImported, imported,
                double(imported) / kImported);
    return 0;
}
