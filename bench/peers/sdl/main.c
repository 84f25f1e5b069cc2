/* A minimal card scene on the libraries quillmark itself is built on (SDL2 with its image, font and
 * mixer modules, the same window and renderer flags, the same audio request), for
 * bench/startup.sh: a 1920x1080 background picture, three card shapes with labels and a line of
 * text. It quits after its second frame and says so on stdout. What it costs is what any game on
 * this stack pays before loading anything of its own.
 *
 * Usage: sdl-peer BACKGROUND.png FONT.ttf */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <stdio.h>

static int fail(const char* what, const char* why) {
    fprintf(stderr, "sdl-peer: %s: %s\n", what, why);
    return 1;
}

/* Draws one line of text centred on x; the texture is made anew each frame, as the frames are two. */
static void text(SDL_Renderer* r, TTF_Font* font, const char* s, SDL_Color color, int x, int y) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s, color);
    if (!surface) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    SDL_Rect to = {x - surface->w / 2, y, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!t) return;
    SDL_RenderCopy(r, t, NULL, &to);
    SDL_DestroyTexture(t);
}

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage", "sdl-peer BACKGROUND.png FONT.ttf");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return fail("SDL_Init", SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
    SDL_Window* window = SDL_CreateWindow("startup peer (SDL2)", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("window", SDL_GetError());
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return fail("renderer", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetLogicalSize(r, 1920, 1080);
    Mix_Init(MIX_INIT_OGG);
    int audio = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; /* no sound card is no error */

    SDL_Texture* background = IMG_LoadTexture(r, argv[1]);
    if (!background) return fail(argv[1], IMG_GetError());
    TTF_Font* big = TTF_OpenFont(argv[2], 40);
    TTF_Font* small = TTF_OpenFont(argv[2], 28);
    if (!big || !small) return fail(argv[2], TTF_GetError());

    const char* labels[] = {"Wait", "Sail out", "Ask the keeper"};
    for (int frame = 1; frame <= 2; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, background, NULL, NULL);
        for (int i = 0; i < 3; ++i) {
            SDL_Rect card = {360 + i * 440, 560, 320, 440};
            SDL_SetRenderDrawColor(r, 242, 230, 204, 255);
            SDL_RenderFillRect(r, &card);
            SDL_SetRenderDrawColor(r, 51, 38, 26, 255);
            SDL_RenderDrawRect(r, &card);
            text(r, small, labels[i], (SDL_Color){51, 38, 26, 255}, card.x + card.w / 2, 760);
        }
        text(r, big, "The lighthouse has been dark for three nights.", (SDL_Color){255, 255, 255, 255}, 960, 420);
        SDL_RenderPresent(r);
        if (frame == 2) {
            puts("frame 2");
            fflush(stdout);
        }
    }

    TTF_CloseFont(big);
    TTF_CloseFont(small);
    SDL_DestroyTexture(background);
    if (audio) Mix_CloseAudio();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    Mix_Quit();
    SDL_Quit();
    return 0;
}
