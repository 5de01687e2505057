// VelmoraJackProbe: feeds a plug-in running in a JACK host (jalv) with a test signal and
// records what comes back, then checks it. Runs JACK in freewheel mode while it plays, so the
// graph runs as fast as it can with no real-time deadline to miss on a busy machine.
//
//   VelmoraJackProbe --client NAME --mode passes|bypass|darker|thinner|recovers [--timeout SECONDS]
//
// "recovers" plays noise that repeats every recoveryPeriod samples, silent at a few places in
// the first period and holding NaN, both infinities and the largest floats at the same places
// in the second: the output after the bad samples must be finite and, from 100 ms after them
// on, what the first period gave for the same input with silence there.
//
// The JACK server is the one named by JACK_DEFAULT_SERVER. Exit code 0 when the check holds,
// 1 when it does not, 2 on a usage or JACK error.

#include "hosts/SpectrumMeter.h"
#include "hosts/SweepCheck.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

struct Options
{
    std::string client;
    std::string mode;
    double timeoutSeconds = 60.0;
};

/** The signal that plays and the recording of what comes back, shared with the two JACK
    process callbacks. Player and recorder are separate JACK clients, so the graph runs
    player -> plug-in -> recorder in one cycle with no feedback loop.

    Both place their samples by JACK's frame time, counted from the cycle in which the player
    started the take: a cycle that one of them misses cannot shift the rest of the take against
    the other, and a take in which either of them missed a cycle is marked broken, so that it
    can be played again rather than checked. */
struct Session
{
    jack_client_t* player = nullptr;
    jack_client_t* recorder = nullptr;
    std::vector<jack_port_t*> playerPorts, recorderPorts;
    std::vector<std::vector<float>> signal, recording;
    std::vector<float> warmUp;
    std::atomic<bool> armed { false }, freewheeling { false }, broken { false };
    std::atomic<int64_t> startFrame { -1 }, playerNext { 0 }, recorderNext { 0 };
    std::atomic<size_t> recorded { 0 }, cycles { 0 }, recorderCycles { 0 }, soundingCycles { 0 };
};

void freewheelChanged (int starting, void* arg)
{
    static_cast<Session*> (arg)->freewheeling.store (starting != 0);
}

/** Where in the take the current cycle lies, from the frame time at which it started. */
int64_t takePosition (jack_client_t* client, int64_t startFrame)
{
    return (int64_t) (jack_nframes_t) (jack_last_frame_time (client) - (jack_nframes_t) startFrame);
}

/** Notes where the next cycle of a take must begin; a cycle that begins anywhere else means
    that one was missed (or ran twice) since the last one, and the take is broken. */
void followOn (Session& session, std::atomic<int64_t>& next, int64_t position, jack_nframes_t numFrames)
{
    if (position != next.load())
        session.broken.store (true);

    next.store (position + numFrames);
}

int playerProcess (jack_nframes_t numFrames, void* arg)
{
    auto& session = *static_cast<Session*> (arg);
    const auto armed = session.armed.load();
    auto start = session.startFrame.load();

    if (armed && start < 0)
    {
        start = (int64_t) jack_last_frame_time (session.player);
        session.startFrame.store (start);
    }

    const auto playing = armed && start >= 0;
    const auto position = playing ? takePosition (session.player, start) : (int64_t) (session.cycles.load() * numFrames);

    if (playing)
        followOn (session, session.playerNext, position, numFrames);

    for (size_t ch = 0; ch < session.playerPorts.size(); ++ch)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (session.playerPorts[ch], numFrames));
        const auto& source = session.signal[ch];

        for (jack_nframes_t i = 0; i < numFrames; ++i)
        {
            const auto at = (size_t) position + i;
            out[i] = playing ? (at < source.size() ? source[at] : 0.0f)
                             : session.warmUp[at % session.warmUp.size()];
        }
    }

    session.cycles.fetch_add (1);
    return 0;
}

int recorderProcess (jack_nframes_t numFrames, void* arg)
{
    auto& session = *static_cast<Session*> (arg);
    const auto start = session.startFrame.load();

    if (! session.armed.load() || start < 0)
    {
        // Before recording, count the cycles in a row in which the plug-in sent sound back:
        // jalv makes its ports before it starts running the plug-in.
        bool sounding = false;

        for (auto* port : session.recorderPorts)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (port, numFrames));
            sounding = sounding || std::any_of (in, in + numFrames, [] (float x) { return x != 0.0f; });
        }

        session.soundingCycles.store (sounding ? session.soundingCycles.load() + 1 : 0);
        session.recorderCycles.fetch_add (1);
        return 0;
    }

    const auto position = takePosition (session.recorder, start);
    followOn (session, session.recorderNext, position, numFrames);

    const auto capacity = (int64_t) session.recording.front().size();
    const auto count = position < capacity ? std::min<int64_t> (numFrames, capacity - position) : 0;

    for (size_t ch = 0; ch < session.recorderPorts.size() && count > 0; ++ch)
    {
        const auto* in = static_cast<const float*> (jack_port_get_buffer (session.recorderPorts[ch], numFrames));
        std::copy (in, in + count, session.recording[ch].begin() + position);
    }

    if (count > 0)
        session.recorded.store ((size_t) (position + count));

    session.recorderCycles.fetch_add (1);
    return 0;
}

struct ClientCloser
{
    void operator() (jack_client_t* c) const { jack_client_close (c); }
};

using Client = std::unique_ptr<jack_client_t, ClientCloser>;

Client openClient (const char* name)
{
    jack_status_t status {};

    // A server that is still settling may refuse a client once: try a few times.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (Client client { jack_client_open (name, JackNoStartServer, &status) })
            return client;

        std::this_thread::sleep_for (std::chrono::milliseconds (200));
    }

    std::cerr << "cannot open JACK client " << name << " (status 0x" << std::hex << status << std::dec << ")\n";
    return nullptr;
}

std::vector<std::string> portsOf (jack_client_t* client, const std::string& owner, unsigned long flags)
{
    std::vector<std::string> names;
    const auto pattern = "^" + owner + ":";

    if (const char** ports = jack_get_ports (client, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, flags))
    {
        for (auto** p = ports; *p != nullptr; ++p)
            names.emplace_back (*p);

        jack_free (ports);
    }

    std::sort (names.begin(), names.end());
    return names;
}

std::vector<float> whiteNoise (size_t length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-0.3f, 0.3f);
    std::vector<float> samples (length);

    for (auto& s : samples)
        s = uniform (generator);

    return samples;
}

// The repeating noise of the "recovers" check: a whole number of JACK cycles long, so that
// every period meets the same block boundaries; the bad samples lie half a second into it.
// It is quiet enough that the envelope modulation stays below its limit, so that a bad sample
// that reached the envelope would change the sound for a while.
constexpr size_t recoveryPeriod = 282 * 256;
constexpr size_t recoveryBadStart = 94 * 256;
constexpr size_t recoveryBadSpacing = 20;

const float recoveryBadValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(), 3.4e38f, -3.4e38f };

std::vector<float> recoveryInput (unsigned seed)
{
    auto period = whiteNoise (recoveryPeriod, seed);

    for (auto& s : period)
        s *= 0.3f;

    std::vector<float> samples;

    for (int repeat = 0; repeat < 3; ++repeat)
        samples.insert (samples.end(), period.begin(), period.end());

    for (size_t i = 0; i < std::size (recoveryBadValues); ++i)
    {
        samples[recoveryBadStart + recoveryBadSpacing * i] = 0.0f;
        samples[recoveryPeriod + recoveryBadStart + recoveryBadSpacing * i] = recoveryBadValues[i];
    }

    return samples;
}

/** The shift of the recording against the signal: where their correlation is largest. */
size_t findLag (const std::vector<float>& signal, const std::vector<float>& recording, size_t maxLag)
{
    constexpr size_t window = 8192;
    size_t best = 0;
    double bestScore = -1.0;

    for (size_t lag = 0; lag <= maxLag && lag + window <= recording.size(); ++lag)
    {
        double dot = 0.0, energy = 1.0e-30;

        for (size_t i = 0; i < window; ++i)
        {
            dot += (double) signal[i] * recording[lag + i];
            energy += (double) recording[lag + i] * recording[lag + i];
        }

        const auto score = std::abs (dot) / std::sqrt (energy);

        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }

    return best;
}

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key (argv[i]);

        if (key == "--client")       options.client = argv[i + 1];
        else if (key == "--mode")    options.mode = argv[i + 1];
        else if (key == "--timeout") options.timeoutSeconds = std::atof (argv[i + 1]);
        else return false;
    }

    const auto known = options.mode == "passes" || options.mode == "bypass"
                    || options.mode == "darker" || options.mode == "thinner" || options.mode == "recovers";
    return ! options.client.empty() && known;
}

/** Checks the recording for the mode and prints the figures; true when the check holds. */
bool check (const Options& options, const Session& session, double sampleRate, size_t lag)
{
    bool ok = true;

    for (size_t ch = 0; ch < session.signal.size(); ++ch)
    {
        const auto& in = session.signal[ch];
        const auto* out = session.recording[ch].data() + lag;
        const auto length = std::min (in.size(), session.recording[ch].size() - lag);

        // The recovery check allows anything in the block that held the bad samples.
        const auto finiteFrom = options.mode == "recovers" ? recoveryPeriod + recoveryBadStart + 256 : 0;

        if (! SpectrumMeter::allFinite (out + finiteFrom, length - finiteFrom))
        {
            std::cout << "channel " << ch << ": output holds NaN or infinite samples\n";
            ok = false;
            continue;
        }

        if (options.mode == "recovers")
        {
            const auto start = recoveryBadStart + 256 + (size_t) (0.1 * sampleRate);
            const auto count = (size_t) (0.5 * sampleRate);
            const auto* before = out + start;
            const auto* after = out + recoveryPeriod + start;
            double difference = 0.0;

            for (size_t i = 0; i < count; ++i)
                difference += ((double) after[i] - before[i]) * ((double) after[i] - before[i]);

            const auto level = SpectrumMeter::rms (after, count);
            const auto differenceDb = SpectrumMeter::powerRatioDb (difference / (double) count, level * level);
            std::cout << "channel " << ch << ": after the bad samples the output differs from the clean period by "
                      << differenceDb << " dB (output RMS " << level << ")\n";
            ok = ok && level > 0.01 && differenceDb <= -60.0;
        }
        else if (options.mode == "bypass")
        {
            double worst = 0.0;

            for (size_t i = 0; i < length; ++i)
                worst = std::max (worst, (double) std::abs (out[i] - in[i]));

            std::cout << "channel " << ch << ": largest difference from the input " << worst << " over " << length
                      << " samples (output RMS " << SpectrumMeter::rms (out, length) << ", input RMS "
                      << SpectrumMeter::rms (in.data(), length) << ")\n";
            ok = ok && worst <= 1.0e-7;
        }
        else if (options.mode == "passes")
        {
            const auto skip = (size_t) (0.5 * sampleRate);
            const auto ratio = SpectrumMeter::rms (out + skip, length - skip) / SpectrumMeter::rms (in.data() + skip, length - skip);
            std::cout << "channel " << ch << ": output/input RMS " << ratio << "\n";
            ok = ok && ratio >= 1.6 && ratio <= 2.4;
        }
        else
        {
            const SweepCheck sweep (options.mode == "darker" ? SweepCheck::Side::darker : SweepCheck::Side::thinner, sampleRate);
            const auto figures = sweep.measure (in.data() + sweep.settleLength(), out + sweep.settleLength());
            std::cout << "channel " << ch << ": band " << sweep.bandLowHz() << ".." << sweep.bandHighHz()
                      << " Hz energy " << figures.bandRatioDb << " dB, worst tone " << figures.worstToneRatioDb << " dB\n";
            ok = ok && figures.worstToneRatioDb <= -20.0;

            // The lowest band fills with what the sample-and-hold folds down from above, so
            // only the darker side can hold its whole band energy to the 20 dB.
            if (options.mode == "darker")
                ok = ok && figures.bandRatioDb <= -20.0;
        }
    }

    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parse (argc, argv, options))
    {
        std::cerr << "usage: " << argv[0] << " --client NAME --mode passes|bypass|darker|thinner|recovers [--timeout SECONDS]\n";
        return 2;
    }

    const auto deadline = Clock::now() + std::chrono::milliseconds ((long) (options.timeoutSeconds * 1000.0));
    auto player = openClient ("velmora-player");
    auto recorder = openClient ("velmora-recorder");

    if (player == nullptr || recorder == nullptr)
        return 2;

    std::vector<std::string> pluginInputs, pluginOutputs;

    while (Clock::now() < deadline)
    {
        pluginInputs = portsOf (player.get(), options.client, JackPortIsInput);
        pluginOutputs = portsOf (player.get(), options.client, JackPortIsOutput);

        if (! pluginInputs.empty() && pluginInputs.size() == pluginOutputs.size())
            break;

        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    if (pluginInputs.empty() || pluginInputs.size() != pluginOutputs.size())
    {
        std::cerr << "no audio ports of " << options.client << " appeared in time\n";
        return 2;
    }

    const auto sampleRate = (double) jack_get_sample_rate (player.get());
    Session session;

    for (size_t ch = 0; ch < pluginInputs.size(); ++ch)
    {
        if (options.mode == "recovers")
            session.signal.push_back (recoveryInput (51 + (unsigned) ch));
        else if (options.mode == "darker" || options.mode == "thinner")
            session.signal.push_back (SweepCheck (options.mode == "darker" ? SweepCheck::Side::darker : SweepCheck::Side::thinner,
                                                  sampleRate).makeInput (21 + (unsigned) ch));
        else
            session.signal.push_back (whiteNoise ((size_t) (3.0 * sampleRate), 31 + (unsigned) ch));

        const auto index = std::to_string (ch + 1);
        session.playerPorts.push_back (jack_port_register (player.get(), ("out_" + index).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));
        session.recorderPorts.push_back (jack_port_register (recorder.get(), ("in_" + index).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
    }

    session.warmUp = whiteNoise (4096, 41);
    const auto tail = (size_t) sampleRate;
    session.recording.assign (session.signal.size(), std::vector<float> (session.signal.front().size() + tail, 0.0f));

    session.player = player.get();
    session.recorder = recorder.get();
    jack_set_process_callback (player.get(), playerProcess, &session);
    jack_set_process_callback (recorder.get(), recorderProcess, &session);
    jack_set_freewheel_callback (player.get(), freewheelChanged, &session);

    if (jack_activate (player.get()) != 0 || jack_activate (recorder.get()) != 0)
    {
        std::cerr << "cannot activate the JACK clients\n";
        return 2;
    }

    for (size_t ch = 0; ch < pluginInputs.size(); ++ch)
    {
        if (jack_connect (player.get(), jack_port_name (session.playerPorts[ch]), pluginInputs[ch].c_str()) != 0
            || jack_connect (recorder.get(), pluginOutputs[ch].c_str(), jack_port_name (session.recorderPorts[ch])) != 0)
        {
            std::cerr << "cannot connect to " << pluginInputs[ch] << " / " << pluginOutputs[ch] << "\n";
            return 2;
        }
    }

    std::cout << "playing " << session.signal.front().size() << " samples at " << sampleRate << " Hz into "
              << pluginInputs.size() << " ports of " << options.client << "\n";

    // Warm-up noise plays until the plug-in has sent sound back for a while (its start-up
    // blocks fall in there); recording starts some cycles after the switch to freewheeling,
    // so that no cycle of the switch itself falls into it.
    constexpr size_t cyclesToWarmUp = 64;

    while (session.soundingCycles.load() < cyclesToWarmUp && Clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    if (session.soundingCycles.load() < cyclesToWarmUp)
    {
        std::cerr << "the plug-in sent no sound back in time\n";
        return 1;
    }

    const auto freewheeling = jack_set_freewheel (player.get(), 1) == 0;

    while (freewheeling && ! session.freewheeling.load() && Clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    // Lets a few cycles pass, so that the player and the recorder have both seen the last
    // change of the take's state.
    const auto waitForCycles = [&session, deadline] (size_t count)
    {
        const auto firstCycle = session.cycles.load();
        const auto firstRecorderCycle = session.recorderCycles.load();

        while ((session.cycles.load() < firstCycle + count || session.recorderCycles.load() < firstRecorderCycle + count)
               && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    };

    waitForCycles (8);

    // A busy machine can still make JACK skip a cycle of one client; such a take is played again.
    constexpr int maxTakes = 4;
    bool complete = false;

    for (int take = 1; take <= maxTakes && ! complete; ++take)
    {
        for (auto& channel : session.recording)
            std::fill (channel.begin(), channel.end(), 0.0f);

        session.startFrame.store (-1);
        session.playerNext.store (0);
        session.recorderNext.store (0);
        session.recorded.store (0);
        session.broken.store (false);
        session.armed.store (true);

        while (session.recorded.load() < session.recording.front().size() && ! session.broken.load() && Clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));

        session.armed.store (false);
        waitForCycles (2);

        complete = session.recorded.load() >= session.recording.front().size() && ! session.broken.load();

        if (session.broken.load())
            std::cout << "take " << take << " missed a cycle of the player or the recorder\n";
        else if (! complete)
            break;
    }

    if (freewheeling)
        jack_set_freewheel (player.get(), 0);

    jack_deactivate (recorder.get());
    jack_deactivate (player.get());

    if (! complete)
    {
        std::cerr << (session.broken.load() ? "no take without a missed cycle" : "timed out") << " after recording "
                  << session.recorded.load() << " samples\n";
        return 1;
    }

    const auto lag = findLag (session.signal.front(), session.recording.front(), 8192);
    std::cout << "output follows the input by " << lag << " samples\n";

    const auto ok = check (options, session, sampleRate, lag);
    std::cout << (ok ? "check holds\n" : "check FAILED\n");
    return ok ? 0 : 1;
}
