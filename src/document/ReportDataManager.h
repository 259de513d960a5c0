#pragma once
// The data manager an embedding program may hook into the report library: it keeps a block
// of its own in every template and is reset with the template, and before a build it is told
// every data set the template uses and may refuse the build. Nothing in this program sets
// it; the template reader and writer, the template's clearing and the build call it when it
// is set.

namespace fr {

class DataSet;
class Stream;

class ReportDataManager {
public:
    virtual ~ReportDataManager() = default;

    // The template is being cleared.
    virtual void Reset() = 0;
    // Reads its block, at the stream's position; nothing in the template follows it.
    virtual void ReadBlock(Stream& stream) = 0;
    // Writes its block, after the template's dictionary.
    virtual void WriteBlock(Stream& stream) = 0;

    // Before a build: BeginPrepare, AddDataSet for each database data set of the report and
    // its bands (a data set may come more than once), then Finish; Finish again after the
    // final pass. CanBuild false skips the build.
    virtual void BeginPrepare() {}
    virtual void Finish() {}
    virtual void AddDataSet(DataSet& dataSet) { (void)dataSet; }
    virtual bool CanBuild() { return true; }
};

// Not owned here; none unless an embedding program sets it.
inline ReportDataManager* DataManagerHook = nullptr;

}  // namespace fr
