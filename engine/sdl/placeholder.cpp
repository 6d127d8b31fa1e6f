// filled by the SDL backend
