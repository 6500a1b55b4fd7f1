-- The platform on the player's side: the local player and its character, seats and walking,
-- input events, the default camera, puppets, the per-frame step, the interface layout and the
-- lists the host takes each frame. Everything the host calls lives in the table J.
local entorno = getfenv()
local W = compilar("motor/mundo", entorno)()
ponerMetaVector(W.metaVector)

local geo = W.geo
local CFrame = geo.CFrame
local Color3 = geo.Color3
local Enum = W.Enum
-- Library functions kept in locals: the host's globals are a plain table, so every global
-- read on a hot path would be a table lookup.
local vec = vector.create
local magnitud = vector.magnitude
local abs, cos, sin, sqrt, exp = math.abs, math.cos, math.sin, math.sqrt, math.exp
local max, min, atan2, clamp = math.max, math.min, math.atan2, math.clamp
local relojReal = os.clock
local formato = string.format
local insertar, vaciar = table.insert, table.clear
local escribirF32 = buffer.writef32
local CERO = vec(0, 0, 0)

local J = {}
J.W = W
J.Enum = Enum
J.red = nil
J.config = nil
J.partida = nil
J.camara = nil
J.salta = false
J.cuerpo = nil

local Jugadores = W.servicio("Players")
local Entrada = W.servicio("UserInputService")
local Replicado = W.servicio("ReplicatedStorage")
local Luz = W.servicio("Lighting")
local Espacio = W.espacio

W.mover = CERO

local giroCamara = 0
local sube = -0.25
local caida = 0
local proximoCuerpo = 0
local abajo = {} -- key name -> the input event of its press
local bloques = {} -- floor-test candidates per centre key
local munecos = {} -- player -> puppet model
local clienteEmpezado = false

-- Time spent under `clave`, while profiling is on.
local function sumar(clave, t)
	local p = W.perfil
	if p then
		p[clave] = (p[clave] or 0) + t
	end
end

---------------------------------------------------------------------------------------------
-- Engine-supplied modules

-- The client's Gigante (live picture on the giant screens) is not shown here.
do
	local gigante = W.cliente and W.cliente:FindFirstChild("Gigante")
	if gigante then
		local nada = function() end
		W.modulos[gigante] = { construir = nada, lava = nada, actualizar = nada, texto = nada }
	end
end

local function crearModuloJugador(scripts)
	local m = W.nuevo("ModuleScript")
	m.Name = "PlayerModule"
	m.Parent = scripts
	local controles = {
		GetMoveVector = function()
			return W.mover
		end,
	}
	W.modulos[m] = {
		GetControls = function()
			return controles
		end,
	}
end

---------------------------------------------------------------------------------------------
-- The local character

local function personajeLocal()
	return W.jugador.Character
end

local function humanoideLocal()
	return personajeLocal():FindFirstChildOfClass("Humanoid")
end

-- The walking area of the local player: its centre and floor folder (false while that folder
-- is missing), or nil when it does not walk. Duellists walk on the arena; a player with "APie"
-- on its ship's bridge.
local function zonaAPie()
	local j = W.jugador
	local id = j.UserId
	local partida = J.partida
	if partida:GetAttribute("Duelista1") == id or partida:GetAttribute("Duelista2") == id then
		return J.config.Duelo.Centro, Espacio:FindFirstChild("Arena") or false
	end
	local puente = j:GetAttribute("APie")
	if puente then
		return puente, Espacio:FindFirstChild("Naves") or false
	end
	return nil
end

-- The local humanoid and root part, or nil when the world does not have them yet. Used where
-- the host's calls must not fail (walking, the online output, puppets).
local function cuerpoLocal()
	local j = W.jugador
	if not j or not J.partida then
		return nil
	end
	local c = j.Character
	if not c then
		return nil
	end
	local h = c:FindFirstChildOfClass("Humanoid")
	if not h then
		return nil
	end
	local raiz = c:FindFirstChild("HumanoidRootPart")
	if not raiz then
		return nil
	end
	return h, raiz
end

-- True while the local character walks: in a walking area and not seated.
local function aPieLocal()
	local h = cuerpoLocal()
	if not h or h.SeatPart then
		return false
	end
	return zonaAPie() ~= nil
end

---------------------------------------------------------------------------------------------
-- Start-up

local function arrancarCliente(j)
	local gui = W.nuevo("Folder")
	gui.Name = "PlayerGui"
	gui.Parent = j
	local scripts = W.nuevo("Folder")
	scripts.Name = "PlayerScripts"
	scripts.Parent = j
	crearModuloJugador(scripts)
	W.jugador = j
	Jugadores.LocalPlayer = j
	if not J.red then
		j.Parent = Jugadores
		Jugadores.PlayerAdded:fire(j)
	end
	W.correr("reglas/client/main.client", W.cliente)
	J.config = W.requerir(W.compartido:WaitForChild("Config"))
	J.config.Depurar = J.red == nil
	J.partida = Replicado:FindFirstChild("Partida")
	J.camara = W.requerir(W.cliente:WaitForChild("Camara"))
	clienteEmpezado = true
end

function J.empezar()
	W.correr("reglas/server/main.server", W.servidor)
	local j = W.nuevo("Player")
	j.UserId = 1
	j.DisplayName = "Jugador"
	j.Name = "Jugador"
	arrancarCliente(j)
end

function J.conectar()
	local ok, cargar = pcall(compilar, "motor/red", entorno)
	if not ok then
		error("no se puede jugar en línea: " .. tostring(cargar), 0)
	end
	local R = cargar()
	R.iniciar(W, "cliente")
	J.red = R
	R.raizPropia = nil
	R.aPie = aPieLocal
end

function J.recibir(datos)
	J.red.recibirCliente(datos)
end

function J.arrancar(id)
	for _, j in Jugadores.hijos do
		if j.clase == "Player" and j.pr.UserId == id then
			arrancarCliente(j)
			return
		end
	end
	error("el servidor no mandó a esta persona", 0)
end

function J.enLinea()
	return J.red ~= nil
end

function J.salida()
	local R = J.red
	if not R or not clienteEmpezado then
		return ""
	end
	local _, raiz = cuerpoLocal()
	R.raizPropia = raiz
	if raiz and aPieLocal() and W.reloj >= proximoCuerpo then
		proximoCuerpo = W.reloj + 0.05
		R.cuerpo(raiz.CFrame)
	end
	return R.volcarCliente()
end

---------------------------------------------------------------------------------------------
-- Seats

local function entradaNave()
	return Espacio:WaitForChild("Naves"):WaitForChild(W.jugador.Team.Name)
end

function J.sentado()
	return humanoideLocal().SeatPart ~= nil
end

function J.enDuelo()
	return zonaAPie() ~= nil
end

function J.fase()
	local f = J.partida:GetAttribute("Fase")
	if f == nil then
		return ""
	end
	return tostring(f)
end

function J.sentarse(rol)
	local h = humanoideLocal()
	local asiento = entradaNave():WaitForChild(rol)
	if h.SeatPart ~= nil or asiento.Occupant ~= nil then
		return
	end
	if J.red then
		local aviso = asiento:FindFirstChildOfClass("ProximityPrompt")
		if aviso then
			J.red.prompt(aviso)
		end
	else
		asiento:Sit(h)
	end
	J.camara.poner(if J.fase() == "fin" then 3 else 2)
end

function J.atado()
	return W.jugador:GetAttribute("Lider") == true and J.fase() ~= "espera"
end

function J.levantarse()
	local h = humanoideLocal()
	if h.SeatPart == nil or J.atado() then
		return
	end
	if J.red then
		J.red.levantarse()
	else
		h.Sit = false
	end
end

-- The rules stand the local person up with `Sit = false`; online that becomes the request.
W.levantar = function(h)
	local j = W.jugador
	if J.red == nil or j == nil or h.pr.Parent ~= j.Character then
		return false
	end
	J.levantarse()
	return true
end

function J.otraNave()
	for _, hijo in entradaNave().hijos do
		for _, nieto in hijo.hijos do
			if nieto.clase == "ProximityPrompt" and nieto.pr.ActionText ~= "Sentarse" then
				if J.red then
					J.red.prompt(nieto)
				else
					nieto.Triggered:fire(W.jugador)
				end
				return
			end
		end
	end
end

function J.depurar(destino)
	if humanoideLocal().SeatPart == nil then
		J.sentarse("Capitan")
	end
	Replicado:WaitForChild("Accion"):FireServer("depurar", destino)
end

function J.saltos()
	if J.config.Depurar == true then
		return table.concat(J.config.Saltos, ",")
	end
	return ""
end

function J.puestos()
	local lista = {}
	for i, r in J.config.Roles do
		lista[i] = { r.id, r.icono, r.nombre, r.tarea }
	end
	return lista, W.jugador.Team.Name
end

---------------------------------------------------------------------------------------------
-- Input

local function evento(tecla, tipo, posicion, delta)
	return { KeyCode = tecla, UserInputType = tipo, Position = posicion, Delta = delta }
end

function J.girar(dx, dy)
	giroCamara -= dx
	sube = clamp(sube - dy, -1.2, 0.6)
end

function J.tecla(nombre, tipo, pulsa)
	local tipoItem = Enum.UserInputType[tipo]
	W.entrada = tipoItem
	if pulsa then
		local e = evento(Enum.KeyCode[nombre], tipoItem, CERO, CERO)
		abajo[nombre] = e
		if nombre == "Space" or nombre == "ButtonA" then
			J.salta = true
		end
		Entrada.InputBegan:fire(e, false)
	else
		local e = abajo[nombre]
		if e then
			abajo[nombre] = nil
			Entrada.InputEnded:fire(e, false)
		end
	end
end

function J.raton(dx, dy)
	local tipo = Enum.UserInputType.MouseMovement
	W.entrada = tipo
	Entrada.InputChanged:fire(evento(Enum.KeyCode.Unknown, tipo, CERO, vec(dx, dy, 0)), false)
	J.girar(dx * 0.004, dy * 0.004)
end

function J.palanca(x, y)
	Entrada.InputChanged:fire(evento(Enum.KeyCode.Thumbstick2, Enum.UserInputType.Gamepad1, vec(x, y, 0), CERO), false)
	if abs(x) + abs(y) > 0.2 then
		J.girar(x * 0.04, -y * 0.03)
	end
end

function J.soltarTodo()
	Entrada.WindowFocusReleased:fire()
	-- In name order, so that a release sequence does not depend on hashing.
	local nombres = {}
	for nombre in abajo do
		insertar(nombres, nombre)
	end
	table.sort(nombres)
	for _, nombre in nombres do
		local e = abajo[nombre]
		if e then
			J.tecla(nombre, e.UserInputType.Name, false)
		end
	end
end

function J.ratonFijo()
	if Entrada.MouseBehavior == Enum.MouseBehavior.LockCenter then
		return true
	end
	return J.partida ~= nil and J.enDuelo()
end

---------------------------------------------------------------------------------------------
-- Walking

-- The floor test: the highest floor top under p (-1e9 when none) and whether a block in the
-- way at p stops the character (its top above the step height, its bottom below the head).
local function suelo(p, centro, carpeta)
	local clave = formato("%d,%d,%d", centro.X, centro.Y, centro.Z)
	local lista = bloques[clave]
	if not lista then
		if carpeta == nil then
			carpeta = Espacio:FindFirstChild("Arena")
		end
		if not carpeta then
			-- Not cached: the floor may not have arrived yet.
			return -1e9, false
		end
		lista = {}
		local function juntar(o)
			for _, c in o.hijos do
				local pr = c.pr
				if c.numero and pr.CanCollide == true and (pr.Transparency or 0) < 1
					and magnitud(c.CFrame.Position - centro) <= 60 then
					insertar(lista, c)
				end
				juntar(c)
			end
		end
		juntar(carpeta)
		bloques[clave] = lista
	end
	local alto, pared = -1e9, false
	for _, b in lista do
		local marco = b.CFrame
		local s = b.pr.Size
		local q = marco:PointToObjectSpace(p)
		local forma = b.pr.Shape
		local dentro, tope, grueso
		if forma and forma.Name == "Cylinder" then
			dentro = q.Y * q.Y + q.Z * q.Z < s.Y * s.Y / 4
			tope = marco.Y + s.X / 2
			grueso = s.X -- a cylinder's height runs along its X axis
		else
			dentro = abs(q.X) < s.X / 2 and abs(q.Z) < s.Z / 2
			tope = marco.Y + s.Y / 2
			grueso = s.Y
		end
		if dentro then
			if tope > p.Y - 1.6 then
				if tope - grueso < p.Y + 2 then
					pared = true
				end
			elseif tope > alto then
				alto = tope
			end
		end
	end
	return alto, pared
end
J.suelo = suelo

W.antes = function(dt)
	local h, raiz = cuerpoLocal()
	if not h then
		return
	end
	local centro, carpeta
	if not h.SeatPart then
		centro, carpeta = zonaAPie()
	end
	if not centro then
		J.salta = false
		J.cuerpo = nil
		return
	end
	local marco = raiz.CFrame
	local p = marco.Position
	local v = raiz.AssemblyLinearVelocity or CERO
	if J.cuerpo == nil then
		J.cuerpo = true
		local d = centro - p
		giroCamara = atan2(-d.X, -d.Z)
	end
	local m = W.mover or CERO
	local cg, sg = cos(giroCamara), sin(giroCamara)
	local quiere = vec(cg * m.X + sg * m.Z, 0, -sg * m.X + cg * m.Z) * (h.WalkSpeed or 16)
	local empuje = vec(v.X, 0, v.Z) * exp(-4 * dt)
	local alturaSuelo = suelo(p, centro, carpeta) + 3
	if p.Y <= alturaSuelo + 0.05 and caida <= 0 then
		caida = if J.salta then 44 else 0
	else
		caida -= 130 * dt
	end
	if v.Y > 1 then
		caida = max(caida, v.Y)
	end
	J.salta = false

	local paso = (quiere + empuje) * dt
	local q = vec(p.X + paso.X, p.Y, p.Z)
	local _, pared = suelo(q, centro, carpeta)
	if not pared then
		p = q
	end
	q = vec(p.X, p.Y, p.Z + paso.Z)
	_, pared = suelo(q, centro, carpeta)
	if not pared then
		p = q
	end

	-- The force field round the walking area.
	local dx, dz = p.X - centro.X, p.Z - centro.Z
	local r = sqrt(dx * dx + dz * dz)
	if r > 27.5 then
		p = vec(centro.X + dx / r * 27.5, p.Y, centro.Z + dz / r * 27.5)
	end

	local y = max(p.Y + caida * dt, suelo(p, centro, carpeta) + 3)
	p = vec(p.X, y, p.Z)
	raiz.AssemblyLinearVelocity = vec(empuje.X, 0, empuje.Z)
	if magnitud(quiere) > 1 then
		raiz.CFrame = CFrame.lookAlong(p, quiere)
	else
		raiz.CFrame = marco.Rotation + p
	end
end

-- Walking state for tests and the self-tests' probes.
function J.estadoCaminar()
	return giroCamara, sube, caida
end

---------------------------------------------------------------------------------------------
-- Puppets: the visible body of a walking person (the root part itself is invisible).

local PIEL = Color3.fromRGB(245, 205, 160)
local PIEZAS_MUNECO = {
	{ "Torso", vec(2, 2, 1), vec(0, 0, 0), Color3.fromRGB(60, 70, 110), "Block" },
	{ "Cabeza", vec(1.3, 1.3, 1.3), vec(0, 1.7, 0), PIEL, "Ball" },
	{ "PiernaIzquierda", vec(0.9, 2, 0.9), vec(-0.5, -2, 0), Color3.fromRGB(40, 44, 60), "Block" },
	{ "PiernaDerecha", vec(0.9, 2, 0.9), vec(0.5, -2, 0), Color3.fromRGB(40, 44, 60), "Block" },
	{ "BrazoIzquierdo", vec(0.8, 2, 0.8), vec(-1.5, 0, 0), PIEL, "Block" },
	{ "BrazoDerecho", vec(0.8, 2, 0.8), vec(1.5, 0, 0), PIEL, "Block" },
}

local function ponerMuneco(jugador, raiz)
	local m = munecos[jugador]
	if not raiz then
		if m then
			m.modelo.Parent = nil
		end
		return
	end
	if not m then
		local modelo = W.nuevo("Model")
		modelo.Name = "Muneco"
		local partes = {}
		for i, d in PIEZAS_MUNECO do
			local p = W.nuevo("Part")
			p.Name = d[1]
			p.Size = d[2]
			p.Color = d[4]
			p.Shape = Enum.PartType[d[5]]
			p.Anchored = true
			p.CanCollide = false
			p.Parent = modelo
			partes[i] = p
		end
		m = { modelo = modelo, partes = partes }
		munecos[jugador] = m
	end
	local base = raiz.CFrame
	for i, d in PIEZAS_MUNECO do
		m.partes[i].CFrame = base + base:VectorToWorldSpace(d[3])
	end
	m.modelo.Parent = Espacio
end
J.munecos = munecos

local function esDuelista(j)
	local id = j.pr.UserId
	local partida = J.partida
	return partida ~= nil and (partida:GetAttribute("Duelista1") == id or partida:GetAttribute("Duelista2") == id)
end

local function ponerMunecos()
	local yo = W.jugador
	if yo then
		local _, raizPropia = cuerpoLocal()
		ponerMuneco(yo, if aPieLocal() then raizPropia else nil)
	end
	if not J.red then
		return
	end
	for _, j in Jugadores.hijos do
		if j.clase == "Player" and j ~= W.jugador then
			local raiz
			local c = j.pr.Character
			if c then
				local h = c:FindFirstChildOfClass("Humanoid")
				local r = c:FindFirstChild("HumanoidRootPart")
				if h and r and not h.SeatPart and (esDuelista(j) or j:GetAttribute("APie")) then
					raiz = r
				end
			end
			ponerMuneco(j, raiz)
		end
	end
	for j, m in munecos do
		if j ~= yo and j.pr.Parent == nil then
			m.modelo.Parent = nil
			munecos[j] = nil
		end
	end
end

---------------------------------------------------------------------------------------------
-- Values of the wrong type

-- The walkers that hand the interface, the sounds and the emitters to the host take a value of
-- the wrong type as its default (or leave its element out) and report it once per walker,
-- class and property: one bad value must stop neither the frame nor every frame's sound.
local CF = getmetatable(CFrame.identity)
local C3 = getmetatable(Color3.new())
local avisados = {}

local function malo(donde: string, o: any, campo: string, v: any)
	local clave = donde .. " " .. tostring(o.clase) .. "." .. campo
	if avisados[clave] then
		return
	end
	avisados[clave] = true
	W.fallo(`{donde}: {campo} de {tostring(o.clase)} "{tostring(o.pr.Name)}" no vale ({typeof(v)})`)
end

local function leerMarco(o)
	return o.CFrame
end

-- The world position of a part, or nil (reported) when its frame cannot be had: a frame of the
-- wrong type, or a weld whose parts do not compose.
local function posicionDe(donde: string, parte: any): vector?
	local bien, cf = pcall(leerMarco, parte)
	if bien and rawequal(getmetatable(cf), CF) then
		return cf.p
	end
	malo(donde, parte, "CFrame", if bien then cf else "error")
	return nil
end

-- A number property of o; nil gives the default silently, another type with a report.
local function numeroDe(donde: string, o: any, campo: string, porDefecto: number): number
	local v = o.pr[campo]
	if type(v) == "number" then
		return v
	end
	if v ~= nil then
		malo(donde, o, campo, v)
	end
	return porDefecto
end

---------------------------------------------------------------------------------------------
-- The frame step

local function ponerCamara()
	local camara = Espacio.CurrentCamera
	local h, raiz = cuerpoLocal()
	if raiz and not h.SeatPart and zonaAPie() ~= nil then
		local centro = raiz.CFrame.Position + vec(0, 3, 0)
		camara.CFrame = CFrame.new(centro) * CFrame.Angles(0, giroCamara, 0) * CFrame.Angles(sube, 0, 0)
			* CFrame.new(0, 0, 19)
	elseif J.camara and J.camara.vista == 1 and raiz then
		if h.SeatPart then
			local ojos = raiz.CFrame
			camara.CFrame = CFrame.new(ojos * vec(0, 4, 5)) * ojos.Rotation * CFrame.Angles(0, giroCamara, 0)
				* CFrame.Angles(sube + 0.2, 0, 0)
		else
			local a = W.reloj * 0.06
			camara.CFrame = CFrame.lookAt(vec(190 * cos(a), 92, 190 * sin(a)), vec(0, 48, 0))
		end
	end
	return camara
end

function J.paso(dt, mx, mz)
	W.mover = vec(mx or 0, 0, mz or 0)
	local t0 = relojReal()
	W.paso(dt)
	local t1 = relojReal()
	sumar("(todo W.paso)", t1 - t0)

	ponerMunecos()
	local camara = ponerCamara()
	local amb = Luz.Ambient
	local ar, ag, ab = 0.7, 0.7, 0.8
	if amb then
		ar, ag, ab = amb.R, amb.G, amb.B
	end
	local n = W.volcar()
	sumar("(cámara, muñecos y volcar)", relojReal() - t1)

	local c = camara.CFrame
	local p, x, y = c.p, c.x, c.y
	return n, p.X, p.Y, p.Z, x.X, x.Y, x.Z, y.X, y.Y, y.Z, camara.FieldOfView or 70, ar, ag, ab
end

---------------------------------------------------------------------------------------------
-- Sounds and emitters

-- Seconds each bank sound lasts at speed 1, by asset number; the host fills it. A sound that is
-- not looped leaves the list once it has surely ended (the margin covers the output's delay).
J.largosSonido = {}
local MARGEN_FIN = 0.5

local function porNumero(a, b)
	return a[1] < b[1]
end

function J.sonidos()
	local lista = {}
	local sonando = W.sonando
	local reloj = W.reloj
	local largos = J.largosSonido
	for s, desde in sonando do
		local pr = s.pr
		local id = pr.SoundId
		local digitos = if type(id) == "string" then string.match(id, "%d+") else nil
		local recurso = if digitos then tonumber(digitos) else 0
		local velocidad = numeroDe("sonidos", s, "PlaybackSpeed", 1)
		local bucle = pr.Looped == true
		local largo = largos[recurso]
		if not bucle and largo and velocidad > 0 and (reloj - desde) * velocidad > largo + MARGEN_FIN then
			pr.suena = false
			sonando[s] = nil
			continue
		end
		local padre = pr.Parent
		local donde = nil
		-- A placed sound whose place cannot be had is left out rather than heard everywhere.
		local bien = true
		if padre and padre.numero then
			donde = posicionDe("sonidos", padre)
			bien = donde ~= nil
		end
		if bien then
			insertar(lista, {
				s.numeroSonido,
				recurso,
				numeroDe("sonidos", s, "Volume", 0.5),
				velocidad,
				pr.vuelta or 0,
				bucle,
				donde,
			})
		end
	end
	-- In the order the sounds were made, whatever order the set walks in.
	table.sort(lista, porNumero)
	return lista
end

function J.humos()
	local em = W.emisores
	-- Drop destroyed emitters, keeping the order of the others.
	local n = 0
	for i = 1, #em do
		local e = em[i]
		if not e.pr.muerto then
			n += 1
			em[n] = e
		end
	end
	for i = #em, n + 1, -1 do
		em[i] = nil
	end
	local lista = {}
	for i = n, 1, -1 do
		local e = em[i]
		local pr = e.pr
		local padre = pr.Parent
		if pr.Enabled == true and padre and padre:IsDescendantOf(Espacio) then
			local donde
			if padre.numero then
				donde = posicionDe("humos", padre)
			elseif type(padre.pr.Position) == "vector" then
				donde = padre.pr.Position
			end
			if donde then
				insertar(lista, { donde, numeroDe("humos", e, "Size", 5), e.clase == "Fire" })
			end
		end
	end
	return lista
end

---------------------------------------------------------------------------------------------
-- Profiling

local perfilPuesto = false

local function terminarLlamada(clave, t0, ...)
	sumar(clave, relojReal() - t0)
	return ...
end

function J.perfil(empezar)
	if empezar then
		W.perfil = {}
		if not perfilPuesto then
			perfilPuesto = true
			for modulo, valor in W.hechos do
				if type(valor) == "table" then
					local nombre = tostring(modulo.Name)
					local campos = {}
					for k, f in valor do
						if type(f) == "function" then
							campos[k] = f
						end
					end
					for k, f in campos do
						local clave = nombre .. "." .. tostring(k)
						valor[k] = function(...)
							if not W.perfil then
								return f(...)
							end
							local t0 = relojReal()
							return terminarLlamada(clave, t0, f(...))
						end
					end
				end
			end
		end
		return ""
	end
	local p = W.perfil
	if not p then
		return ""
	end
	local claves = {}
	for k in p do
		insertar(claves, k)
	end
	table.sort(claves, function(a, b)
		return p[a] > p[b]
	end)
	local lineas = {}
	for i = 1, min(30, #claves) do
		lineas[i] = formato("%8.3f s  %s", p[claves[i]], claves[i])
	end
	W.perfil = {}
	return table.concat(lineas, "\n")
end

---------------------------------------------------------------------------------------------
-- Interface layout

local MAX_ELEMENTOS = 1999
J.dibujo = buffer.create(2000 * 100)
local dibujo = J.dibujo
local cuantos = 0
local textos = {}
local botones = {} -- buttons of this layout, in drawing order
local rectangulos = {} -- their rectangles, four numbers each
local nBotones = 0
local flotantes = {}
local proximaBusqueda = 0
local pulsado = nil
local CARPETAS_FLOTANTES = { "Flota", "Objetos", "Lava", "Robots" }
local ALINEA_X = { Left = 0, Center = 1, Right = 2 }
local ALINEA_Y = { Top = 0, Center = 1, Bottom = 2 }
local UDIM2_CERO = { 0, 0, 0, 0 }

-- Interface values checked for their type; a missing one gives its default silently.
local function colorDe(o: any, campo: string, r: number, g: number, b: number): (number, number, number)
	local c = o.pr[campo]
	if rawequal(getmetatable(c), C3) then
		local cr, cg, cb = c.R, c.G, c.B
		if type(cr) == "number" and type(cg) == "number" and type(cb) == "number" then
			return cr, cg, cb
		end
	end
	if c ~= nil then
		malo("interfaz", o, campo, c)
	end
	return r, g, b
end

-- A UDim's scale and offset, or nil.
local function udimDe(o: any, campo: string): (number?, number?)
	local u = o.pr[campo]
	if type(u) == "table" then
		local a, b = rawget(u, 1), rawget(u, 2)
		if type(a) == "number" and type(b) == "number" then
			return a, b
		end
	end
	if u ~= nil then
		malo("interfaz", o, campo, u)
	end
	return nil, nil
end

-- A UDim2 (four numbers), or nil.
local function udim2De(o: any, campo: string): { number }?
	local u = o.pr[campo]
	if type(u) == "table" then
		local a, b, c, d = rawget(u, 1), rawget(u, 2), rawget(u, 3), rawget(u, 4)
		if type(a) == "number" and type(b) == "number" and type(c) == "number" and type(d) == "number" then
			return u
		end
	end
	if u ~= nil then
		malo("interfaz", o, campo, u)
	end
	return nil
end

-- An alignment item's code, 1 (centre) when missing or of another kind.
local function alineacionDe(o: any, campo: string, codigos: { [string]: number }): number
	local item = o.pr[campo]
	if type(item) == "table" then
		return codigos[rawget(item, "Name")] or 1
	end
	if item ~= nil then
		malo("interfaz", o, campo, item)
	end
	return 1
end

-- What J.dibujo holds, record by record: a float is written only where it differs, since a
-- buffer write is a host call and most of an interface stays the same from frame to frame.
local sombras = {}

-- The record of o with its rectangle, scale and modifiers (UICorner, UIPadding, UIStroke).
local function escribir(o, x, y, w, h, s, esquina, relleno, borde)
	if cuantos >= MAX_ELEMENTOS then
		return
	end
	local sb = sombras[cuantos + 1]
	if not sb then
		sb = table.create(25, 0)
		sombras[cuantos + 1] = sb
	end
	local d = dibujo
	local f = escribirF32
	local b = cuantos * 100
	local pr = o.pr
	local v
	if sb[1] ~= x then sb[1] = x; f(d, b, x) end
	if sb[2] ~= y then sb[2] = y; f(d, b + 4, y) end
	if sb[3] ~= w then sb[3] = w; f(d, b + 8, w) end
	if sb[4] ~= h then sb[4] = h; f(d, b + 12, h) end
	local r, g, a = colorDe(o, "BackgroundColor3", 1, 1, 1)
	if sb[5] ~= r then sb[5] = r; f(d, b + 16, r) end
	if sb[6] ~= g then sb[6] = g; f(d, b + 20, g) end
	if sb[7] ~= a then sb[7] = a; f(d, b + 24, a) end
	v = 1 - numeroDe("interfaz", o, "BackgroundTransparency", 0)
	if sb[8] ~= v then sb[8] = v; f(d, b + 28, v) end
	v = 0
	if esquina then
		local escala, desplazamiento = udimDe(esquina, "CornerRadius")
		if escala then
			v = escala * min(w, h) + desplazamiento * s
		end
	end
	if sb[9] ~= v then sb[9] = v; f(d, b + 32, v) end
	r, g, a = colorDe(o, "TextColor3", 0, 0, 0)
	if sb[10] ~= r then sb[10] = r; f(d, b + 36, r) end
	if sb[11] ~= g then sb[11] = g; f(d, b + 40, g) end
	if sb[12] ~= a then sb[12] = a; f(d, b + 44, a) end
	v = 1 - numeroDe("interfaz", o, "TextTransparency", 0)
	if sb[13] ~= v then sb[13] = v; f(d, b + 48, v) end
	local ajustado = pr.TextScaled
	v = 0
	if ajustado then
		v = -1
	elseif pr.TextSize ~= nil then
		v = numeroDe("interfaz", o, "TextSize", 14) * s
	end
	if sb[14] ~= v then sb[14] = v; f(d, b + 52, v) end
	v = if ajustado or pr.TextWrapped then 1 else 0
	if sb[15] ~= v then sb[15] = v; f(d, b + 56, v) end
	v = if pr.RichText then 1 else 0
	if sb[16] ~= v then sb[16] = v; f(d, b + 60, v) end
	v = alineacionDe(o, "TextXAlignment", ALINEA_X) + 3 * alineacionDe(o, "TextYAlignment", ALINEA_Y)
	if sb[17] ~= v then sb[17] = v; f(d, b + 64, v) end
	v = 1 - numeroDe("interfaz", o, "TextStrokeTransparency", 1)
	if sb[18] ~= v then sb[18] = v; f(d, b + 68, v) end
	local izq, arr = 0, 0
	if relleno then
		local _, pl = udimDe(relleno, "PaddingLeft")
		local _, pt = udimDe(relleno, "PaddingTop")
		izq = if pl then pl * s else 0
		arr = if pt then pt * s else 0
	end
	if sb[19] ~= izq then sb[19] = izq; f(d, b + 72, izq) end
	if sb[20] ~= arr then sb[20] = arr; f(d, b + 76, arr) end
	v = 0
	if borde and borde.pr.Enabled ~= false then
		r, g, a = colorDe(borde, "Color", 0, 0, 0)
		if sb[21] ~= r then sb[21] = r; f(d, b + 80, r) end
		if sb[22] ~= g then sb[22] = g; f(d, b + 84, g) end
		if sb[23] ~= a then sb[23] = a; f(d, b + 88, a) end
		local o = 1 - numeroDe("interfaz", borde, "Transparency", 0)
		if sb[24] ~= o then sb[24] = o; f(d, b + 92, o) end
		v = numeroDe("interfaz", borde, "Thickness", 1) * s
	end
	-- Without a border the colour and opacity floats are left as they are.
	if sb[25] ~= v then sb[25] = v; f(d, b + 96, v) end

	local t = pr.Text
	if type(t) ~= "string" then
		t = if t == nil then "" else tostring(t)
	end
	cuantos += 1
	textos[cuantos] = t
end

-- Scratch lists of children, one per depth, so that a frame's layout allocates nothing.
local listas = {}

-- Stable insertion sort by a numeric property (lists of siblings are short).
local function ordenar(lista, n, campo)
	for i = 2, n do
		local o = lista[i]
		local v = numeroDe("interfaz", o, campo, 0)
		local j = i - 1
		while j >= 1 and numeroDe("interfaz", lista[j], campo, 0) > v do
			lista[j + 1] = lista[j]
			j -= 1
		end
		lista[j + 1] = o
	end
end

local function anotarBoton(o, x, y, w, h)
	nBotones += 1
	botones[nBotones] = o
	local r = nBotones * 4
	rectangulos[r - 3] = x
	rectangulos[r - 2] = y
	rectangulos[r - 1] = w
	rectangulos[r] = h
end

-- Lays out o in the rectangle (x, y, w, h): its record (unless o is the ScreenGui or the
-- BillboardGui at the top), then its children. One pass over o's children finds both its
-- modifiers and the children that take part in layout.
local function colocar(o, x, y, w, h, s, clicable, nivel, conRegistro)
	local lista = listas[nivel]
	if not lista then
		lista = {}
		listas[nivel] = lista
	end
	local n = 0
	local fila, esquina, relleno, borde
	for _, c in o.hijos do
		local pr = c.pr
		if pr.Size and pr.AnchorPoint and pr.Visible == true then
			-- An element without a size that reads is left out, with its children.
			if udim2De(c, "Size") then
				n += 1
				lista[n] = c
			end
		else
			local k = c.clase
			if k == "UIListLayout" then
				fila = fila or c
			elseif k == "UICorner" then
				esquina = esquina or c
			elseif k == "UIPadding" then
				relleno = relleno or c
			elseif k == "UIStroke" then
				borde = borde or c
			end
		end
	end
	if conRegistro then
		escribir(o, x, y, w, h, s, esquina, relleno, borde)
		if clicable and o.clase == "TextButton" then
			anotarBoton(o, x, y, w, h)
		end
	end
	if n == 0 then
		return
	end

	local hueco, izquierda = 0, 0
	if fila then
		ordenar(lista, n, "LayoutOrder")
		local _, pad = udimDe(fila, "Padding")
		hueco = if pad then pad * s else 0
		local total = hueco * (n - 1)
		for i = 1, n do
			local t = lista[i].pr.Size
			total += t[1] * w + t[2] * s
		end
		izquierda = x + (w - total) / 2
	elseif n >= 2 then
		ordenar(lista, n, "ZIndex")
	end

	for i = 1, n do
		local c = lista[i]
		local pr = c.pr
		local t = pr.Size
		local cw = t[1] * w + t[2] * s
		local ch = t[3] * h + t[4] * s
		local cx, cy
		if fila then
			cx, cy = izquierda, y
			izquierda += cw + hueco
		else
			local pos = udim2De(c, "Position") or UDIM2_CERO
			local ax, ay = 0, 0
			local ancla = pr.AnchorPoint
			if type(ancla) == "table" and type(rawget(ancla, "X") or 0) == "number"
				and type(rawget(ancla, "Y") or 0) == "number" then
				ax, ay = rawget(ancla, "X") or 0, rawget(ancla, "Y") or 0
			else
				malo("interfaz", c, "AnchorPoint", ancla)
			end
			cx = x + pos[1] * w + pos[2] * s - ax * cw
			cy = y + pos[3] * h + pos[4] * s - ay * ch
		end
		if c.hijos[1] == nil then
			-- A leaf: its record, without a pass over children it does not have.
			escribir(c, cx, cy, cw, ch, s, nil, nil, nil)
			if clicable and c.clase == "TextButton" then
				anotarBoton(c, cx, cy, cw, ch)
			end
		else
			colocar(c, cx, cy, cw, ch, s, clicable, nivel + 1, true)
		end
	end
end

local function buscarFlotantes(o)
	for _, c in o.hijos do
		if c.clase == "BillboardGui" then
			insertar(flotantes, c)
		elseif #c.hijos > 0 then
			buscarFlotantes(c)
		end
	end
end

local cercanos = {} -- billboards kept this frame, with their camera-space points
local puntos = {}
local function masLejos(a, b)
	return puntos[a].Z < puntos[b].Z
end

function J.interfaz(ancho, alto)
	local pantalla = W.pantalla
	local gui = W.jugador and W.jugador:FindFirstChild("PlayerGui")
	if pantalla.X ~= ancho or pantalla.Y ~= alto then
		pantalla = { X = ancho, Y = alto }
		W.pantalla = pantalla
		if gui then
			for _, c in gui:GetChildren() do
				c.AbsoluteSize = pantalla
			end
		end
	end
	cuantos = 0
	vaciar(textos)
	for i = nBotones, 1, -1 do
		botones[i] = nil
	end
	nBotones = 0

	if W.reloj >= proximaBusqueda then
		proximaBusqueda = W.reloj + 0.5
		vaciar(flotantes)
		for _, nombre in CARPETAS_FLOTANTES do
			local c = Espacio:FindFirstChild(nombre)
			if c then
				buscarFlotantes(c)
			end
		end
	end

	-- Billboards, farthest first, under every screen interface.
	local camara = Espacio.CurrentCamera
	local marco = camara.CFrame
	local focal = alto / 2 / math.tan(math.rad(numeroDe("interfaz", camara, "FieldOfView", 70)) / 2)
	local nCerca = 0
	for _, bb in flotantes do
		local pr = bb.pr
		local parte = pr.Parent
		if pr.Enabled and parte and parte.numero and not parte.pr.muerto and parte:IsDescendantOf(Espacio) then
			local donde = posicionDe("interfaz", parte)
			local desvio = pr.StudsOffsetWorldSpace
			if type(desvio) ~= "vector" then
				if desvio ~= nil then
					malo("interfaz", bb, "StudsOffsetWorldSpace", desvio)
				end
				desvio = CERO
			end
			local q = if donde then marco:PointToObjectSpace(donde + desvio) else CERO
			if donde and q.Z < -4 and -q.Z < numeroDe("interfaz", bb, "MaxDistance", 1e9) then
				nCerca += 1
				cercanos[nCerca] = bb
				puntos[bb] = q
			end
		end
	end
	for i = #cercanos, nCerca + 1, -1 do
		cercanos[i] = nil
	end
	table.sort(cercanos, masLejos)
	for i = 1, nCerca do
		local bb = cercanos[i]
		local q = puntos[bb]
		local k = focal / -q.Z
		local t = udim2De(bb, "Size") or UDIM2_CERO
		local w = t[1] * k + t[2]
		local h = t[3] * k + t[4]
		local cx, cy = ancho / 2 + q.X * k, alto / 2 - q.Y * k
		colocar(bb, cx - w / 2, cy - h / 2, w, h, 1, false, 1, false)
	end
	vaciar(puntos)

	if gui then
		for _, sg in gui.hijos do
			if sg.clase == "ScreenGui" and sg.pr.Enabled == true then
				local escala = 1
				local u = sg:FindFirstChildOfClass("UIScale")
				if u then
					escala = numeroDe("interfaz", u, "Scale", 1)
				end
				colocar(sg, 0, 0, ancho, alto, escala, true, 1, false)
			end
		end
	end
	return cuantos, textos
end

function J.clic(x, y, pulsa)
	if not pulsa then
		if pulsado then
			local e = pulsado
			pulsado = nil
			Entrada.InputEnded:fire(e, true)
			return true
		end
		return false
	end
	for i = nBotones, 1, -1 do
		local r = i * 4
		local bx, by = rectangulos[r - 3], rectangulos[r - 2]
		if x >= bx and y >= by and x <= bx + rectangulos[r - 1] and y <= by + rectangulos[r] then
			local boton = botones[i]
			local e = evento(Enum.KeyCode.Unknown, Enum.UserInputType.MouseButton1, vec(x, y, 0), CERO)
			pulsado = e
			boton.InputBegan:fire(e)
			boton.Activated:fire()
			return true
		end
	end
	return false
end

return J
